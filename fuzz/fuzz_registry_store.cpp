// Any bytes as a registry store file are either refused as a whole or read into a
// tree; a tree read is written out again and reads back the same, and what was
// read never reaches past the input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "system/registry/registry_records.h"
#include "system/registry/registry_tree.h"

namespace {

void Describe(const qz::RegKey& key, const std::string& path, std::vector<std::string>& lines) {
  lines.push_back("K" + path);
  for (const qz::RegValue& value : key.Values()) {
    lines.push_back("V" + value.name + '\t' + std::to_string(value.type) + '\t' + value.payload);
  }
  for (size_t index = 0; index < key.SubkeyCount(); ++index) {
    Describe(key.SubkeyAt(index), path + "\\" + key.SubkeyName(index), lines);
  }
}

std::vector<std::string> Describe(const qz::RegKey& root) {
  std::vector<std::string> lines;
  Describe(root, "", lines);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  qz::RegKey tree;
  qz::StoreHeader header;
  const qz::StoreRead read = qz::ReadStore(input, tree, header);
  if (!read.valid) return 0;
  if (read.parsed > size) std::abort();

  uint64_t records = 0;
  const std::string file = qz::HeaderLine(header) + qz::SnapshotRecords(tree, records);
  qz::RegKey again;
  qz::StoreHeader headerAgain;
  const qz::StoreRead reread = qz::ReadStore(file, again, headerAgain);
  if (!reread.valid || reread.parsed != file.size() || reread.records != records) std::abort();
  if (headerAgain.generation != header.generation) std::abort();
  if (Describe(again) != Describe(tree)) std::abort();
  return 0;
}
