// clVariablen: entries by key and by position, the spelling a key keeps, the key
// lookup after deletions and renamings, and the limit of 32767 entries.
#include "model/variables/array_variable.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <string>
#include <vector>

#include "platform/fault.h"
#include "platform/runtime.h"
#include "platform/text/number.h"

namespace qz {
namespace {

class ArrayVariable : public ::testing::Test {
 protected:
  void SetUp() override { SetDefaultLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
  void TearDown() override { SetDefaultLocale(previousLocale_); }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  QLocale previousLocale_;
};

TEST_F(ArrayVariable, NumbersArePositionsAndOtherKeysNames) {
  clVariablen array;
  EXPECT_EQ(array.GetValue("1"), "");
  EXPECT_EQ(array.List(), "");
  array.SetValue("APFEL", "3");
  array.SetValue("BIRNE", "5");
  const struct {
    const char* key;
    const char* value;
  } reads[] = {
      {"2", "5"},   {" 1 ", "3"},    {"1.5", "5"}, {"2.5", "5"},   {"0.5", ""},
      {"&H2", "5"}, {"3", ""},       {"-1", ""},   {"birne", "5"}, {"Apfel", "3"},
      {"2A", ""},   {"KIRSCHE", ""}, {"", ""},
  };
  for (const auto& r : reads) EXPECT_EQ(array.GetValue(r.key), r.value) << r.key;
  EXPECT_EQ(array.VarName(2), "BIRNE");
  EXPECT_EQ(array.VarName(0), "");
  EXPECT_EQ(array.VarName(3), "");
  EXPECT_TRUE(array.KeyExists("apfel"));
  EXPECT_TRUE(array.KeyExists("2"));
  EXPECT_FALSE(array.KeyExists("3"));

  // Writing by position gives the entry the number as its key; a position
  // beyond the array appends an entry that only its position reaches.
  array.SetValue("1", "7");
  array.SetValue("9", "x");
  array.SetValue("birne", "6");
  EXPECT_EQ(array.List(), "1=7\r\nbirne=6\r\n9=x");
  EXPECT_EQ(array.GetValue("9"), "");
  EXPECT_EQ(array.GetValue("3"), "x");
  EXPECT_EQ(array.GetValue("APFEL"), "");
  EXPECT_EQ(array.ArrayCount(), 3);
}

TEST_F(ArrayVariable, KeysAreFoundAfterDeletionsAndRenamings) {
  clVariablen array;
  for (const char* key : {"a", "b", "c", "d"}) array.SetValue(key, std::string(key) + "!");
  array.DeleteValue("B");
  EXPECT_EQ(array.GetValue("c"), "c!");
  array.DeleteValue("1");
  array.DeleteValue("fehlt");
  array.DeleteAt(0);
  array.DeleteAt(3);
  EXPECT_EQ(array.List(), "c=c!\r\nd=d!");
  array.SetValue("C", "neu");
  EXPECT_EQ(array.List(), "C=neu\r\nd=d!");

  // Two equal keys: the first wins; renaming the first uncovers the second.
  array.SetItemKey(2, "c");
  EXPECT_EQ(array.GetValue("c"), "neu");
  array.SetItemKey(1, "e");
  EXPECT_EQ(array.GetValue("c"), "d!");
  array.SetItemValue(2, "zwei");
  array.SetItemValue(5, "nichts");
  array.SetItemKey(-1, "nichts");
  EXPECT_EQ(array.List(), "e=neu\r\nc=zwei");
  array.ClearArray();
  EXPECT_EQ(array.ArrayCount(), 0);
  EXPECT_EQ(array.GetValue("c"), "");
  array.SetValue("c", "wieder");
  EXPECT_EQ(array.GetValue("C"), "wieder");
}

// The entry a key finds, read from the entries alone: a number is a position,
// any other key the first entry of that key without regard to case.
const clVariablen::Entry* EntryAsTheEntriesGiveIt(const clVariablen& array,
                                                  const std::string& key) {
  if (IsNumeric(key)) return array.At(RoundToInt32(StrToNumber(key)).value_or(0));
  for (const clVariablen::Entry& entry : array.Entries()) {
    if (EqualsNoCase(entry.Key, key)) return &entry;
  }
  return nullptr;
}

// Keys of digits are positions: the key lookup keeps no row for them, whether
// they were appended, written over a key, loaded or renamed, and every key reads
// what the entries give after each change.
TEST_F(ArrayVariable, EveryKeyReadsWhatTheEntriesGiveAfterEachChange) {
  const std::vector<std::string> keys = {
      "1", "2", "+2", "-0", "007", "12", "40",    " 3 ", "1.5",   "&H2", "1e1",
      "a", "A", "b1", "1b", "x y", "",   "birne", "9",   "00012", "-1",  "123456789012345",
  };
  clVariablen array;
  const auto check = [&](const char* step) {
    for (const std::string& key : keys) {
      const clVariablen::Entry* entry = EntryAsTheEntriesGiveIt(array, key);
      EXPECT_EQ(array.GetValue(key), entry ? entry->Value : "") << step << ": \"" << key << "\"";
      EXPECT_EQ(array.KeyExists(key), entry != nullptr) << step << ": \"" << key << "\"";
    }
  };
  check("empty");
  for (int i = 1; i <= 12; ++i) array.SetValue(std::to_string(i * 10), "v" + std::to_string(i));
  array.SetValue("a", "erstes a");
  array.SetValue("B1", "b eins");
  array.SetValue("x y", "mit Blank");
  check("appended");
  array.SetItemKey(2, "BIRNE");  // a key of digits renamed to a name
  array.SetItemKey(13, "40");    // a name renamed to digits
  check("renamed");
  array.SetValue("birne", "Birne");
  array.DeleteValue("1");
  array.DeleteAt(3);
  check("deleted");
  const std::string serial = array.Serialized();
  array.ClearArray();
  check("cleared");
  array.Serialized(serial);
  check("loaded");
  array.SetValue("a", "zweites a");
  array.SetValue("7", "sieben");
  check("written");
  EXPECT_EQ(array.GetValue("BIRNE"), "Birne");
  EXPECT_EQ(array.GetValue("b1"), "b eins");
}

TEST_F(ArrayVariable, The32768thEntryOverflowsAndChangesNothing) {
  clVariablen array;
  for (int i = 1; i <= clVariablen::kMaxEntries; ++i) array.SetValue("k" + std::to_string(i), "v");
  EXPECT_EQ(array.ArrayCount(), 32767);
  try {
    array.SetValue("neu", "v");
    ADD_FAILURE() << "no overflow";
  } catch (const ScriptFault& fault) {
    EXPECT_EQ(fault.Number(), err::kOverflow);
  }
  EXPECT_EQ(array.ArrayCount(), 32767);
  EXPECT_FALSE(array.KeyExists("neu"));
  // Existing entries can still be written, by key and by position.
  array.SetValue("K32767", "w");
  array.SetValue("1", "w");
  EXPECT_EQ(array.GetValue("32767"), "w");
  EXPECT_EQ(array.VarName(1), "1");
  EXPECT_EQ(array.Serialized().substr(0, 9), "QzOV17FFF");
}

}  // namespace
}  // namespace qz
