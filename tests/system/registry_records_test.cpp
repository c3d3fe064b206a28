// The store file format: a tree written as records reads back the same, changes
// appended as records act as they did, and bytes that are not a store file are
// refused as a whole while a cut-off last record is simply not there yet.
#include "system/registry/registry_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qz {
namespace {

// The tree as lines "path|name|type|payload" and "path" for keys without values.
void Describe(const RegKey& key, const std::string& path, std::vector<std::string>& lines) {
  if (key.Values().empty()) lines.push_back(path);
  for (const RegValue& value : key.Values()) {
    lines.push_back(path + "|" + value.name + "|" + std::to_string(value.type) + "|" +
                    value.payload);
  }
  for (size_t index = 0; index < key.SubkeyCount(); ++index) {
    Describe(key.SubkeyAt(index), path + "\\" + key.SubkeyName(index), lines);
  }
}

std::vector<std::string> Describe(const RegKey& root) {
  std::vector<std::string> lines;
  Describe(root, "", lines);
  return lines;
}

std::string AllBytes() {
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  return bytes;
}

RegChange Set(const std::string& path, const std::string& name, int32_t type,
              const std::string& payload) {
  return {RegChange::Kind::kSetValue, *SplitKeyPath(path), {name, type, payload}};
}

TEST(RegistryRecords, ATreeWrittenAsRecordsReadsBackTheSame) {
  RegKey tree;
  const std::string bytes = AllBytes();
  for (const RegChange& change : {
           Set("Software\\Firma", "Text", regtype::kString, bytes),
           Set("Software\\Firma", "", regtype::kString, "standard"),
           Set("Software\\Firma", bytes.substr(1, 40), regtype::kBinary, bytes),
           Set("Software\\Firma", "Zahl", regtype::kDword, DwordPayload(4294967295u)),
           Set("", "oben", regtype::kMultiString, "a"),
           RegChange{RegChange::Kind::kCreateKey, *SplitKeyPath("Leer\\Tief"), {}},
       }) {
    ASSERT_TRUE(ApplyChange(tree, change));
  }
  uint64_t records = 0;
  const std::string file = HeaderLine({0x0123456789ABCDEFull, 6}) + SnapshotRecords(tree, records);
  EXPECT_EQ(records, 6u);

  RegKey read;
  StoreHeader header;
  const StoreRead result = ReadStore(file, read, header);
  ASSERT_TRUE(result.valid);
  EXPECT_EQ(result.parsed, file.size());
  EXPECT_EQ(result.records, 6u);
  EXPECT_EQ(header.generation, 0x0123456789ABCDEFull);
  EXPECT_EQ(header.snapshotRecords, 6u);
  EXPECT_EQ(Describe(read), Describe(tree));
}

TEST(RegistryRecords, AppendedChangesActAsTheyDid) {
  RegKey direct;
  std::string log;
  const RegChange changes[] = {
      Set("A\\B", "x", regtype::kString, "1"),
      Set("A\\B", "y", regtype::kString, "2"),
      {RegChange::Kind::kDeleteValue, *SplitKeyPath("A\\B"), {"X", 0, ""}},
      {RegChange::Kind::kCreateKey, *SplitKeyPath("A\\C\\D"), {}},
      {RegChange::Kind::kDeleteKey, *SplitKeyPath("a\\c"), {}},
      Set("A", "z", regtype::kDword, DwordPayload(7)),
  };
  for (const RegChange& change : changes) {
    ASSERT_TRUE(ApplyChange(direct, change));
    log += RecordOf(change);
  }
  RegKey replayed;
  const StoreRead read = ApplyRecords(log, replayed);
  ASSERT_TRUE(read.valid);
  EXPECT_EQ(read.records, std::size(changes));
  EXPECT_EQ(Describe(replayed), Describe(direct));
  EXPECT_EQ(Describe(replayed),
            (std::vector<std::string>{"", "\\A|z|4|" + DwordPayload(7), "\\A\\B|y|1|2"}));
  EXPECT_FALSE(ApplyChange(replayed, changes[2]));
  EXPECT_FALSE(ApplyChange(replayed, changes[4]));
}

TEST(RegistryRecords, ALastRecordWithoutItsLineFeedIsNotThereYet) {
  const std::string log = RecordOf(Set("K", "a", regtype::kString, "1"));
  RegKey tree;
  const StoreRead read = ApplyRecords(log + "V\tK\tb\t1\thal", tree);
  ASSERT_TRUE(read.valid);
  EXPECT_EQ(read.parsed, log.size());
  EXPECT_EQ(read.records, 1u);
  EXPECT_EQ(Describe(tree), (std::vector<std::string>{"", "\\K|a|1|1"}));
}

TEST(RegistryRecords, BytesThatAreNoRecordsAreCountedAsDamage) {
  const std::string header = HeaderLine({1, 0});
  const std::string cases[] = {
      "",
      "QUAZOR-REGISTRY 2\t1\t0\n",
      "QUAZOR-REGISTRY 2\t000000000000000G\t0\n",
      "QUAZOR-REGISTRY 1\nK\tx\n",
      header + "unsinn\n",
      header + "\n",
      header + "K\n",
      header + "K\ta\tb\n",
      header + "X\tK\n",
      header + "V\tK\tn\t1\n",
      header + "V\tK\tn\tx\tdata\n",
      header + "V\tK\tn\t4\t-1\n",
      header + "V\tK\tn\t4\t4294967296\n",
      header + "V\tK\tn\t1\t%4\n",
      header + "V\tK\tn\t1\t%GG\n",
      header + "V\tK\tn\t1\ta\rb\n",
      header + "K\t" + std::string(256, 'k') + "\n",
      header + "X\tK\t" + std::string(kMaxValueNameLength + 1, 'n') + "\n",
      header + "V\tK\tn\t3\t" + std::string(kMaxValueBytes + 1, 'd') + "\n",
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.substr(0, 60));
    RegKey tree;
    StoreHeader found;
    const StoreRead read = ReadStore(bytes, tree, found);
    EXPECT_TRUE(!read.valid || read.damaged > 0);
    // Only a record that stands whole behind a damaged header counts.
    EXPECT_EQ(read.records, bytes.starts_with("QUAZOR-REGISTRY 1\n") ? 1u : 0u);
  }
}

TEST(RegistryRecords, TheRecordsBeforeAndAfterADamagedOneCount) {
  const std::string a = RecordOf(Set("K", "a", regtype::kString, "1"));
  const std::string c = RecordOf(Set("K", "c", regtype::kString, "3"));
  for (const std::string& head : {HeaderLine({1, 0}), std::string("QUAZOR-REGISTRZ 2\t0\t0\n")}) {
    SCOPED_TRACE(head);
    RegKey tree;
    StoreHeader found;
    const StoreRead read = ReadStore(head + a + "W\tK\tb\t1\t2\n" + c, tree, found);
    EXPECT_EQ(read.records, 2u);
    EXPECT_GE(read.damaged, 1u);
    EXPECT_EQ(Describe(tree), (std::vector<std::string>{"", "\\K|a|1|1", "\\K|c|1|3"}));
  }
}

}  // namespace
}  // namespace qz
