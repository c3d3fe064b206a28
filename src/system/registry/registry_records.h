#pragma once
// The store file of a registry root is a log of changes, one record a line:
//
//   QUAZOR-REGISTRY 2 TAB generation TAB snapshot records     the header
//   K TAB path                              the key exists (made with its parents)
//   V TAB path TAB name TAB type TAB data   a value is set (its key made as needed)
//   X TAB path TAB name                     a value is deleted
//   D TAB path                              a key is deleted with all below it
//
// Paths join key names with "\"; in every field the bytes below 32, "%" and DEL
// are written "%XX"; the data of a 32-bit number is its decimal value, every other
// data its payload. The generation (16 hex digits) is new with every rewrite of the
// file, which puts the whole tree as K and V records behind a new header and counts
// them; changes are then appended. So a change costs one appended line, and a
// reader that holds the tree of a generation only reads what was appended since.
//
// The file is outside input: a line that is not a record (a damaged header or
// record) is passed over and counted, so every record that can still be read
// counts, before and after the damage; the caller keeps a damaged file aside. A
// last line without its line feed is a change still being written, or cut off by
// a crash, and is not applied; the caller tells the two apart (parsed against the
// bytes given), as it does a snapshot cut short (records against its count).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "system/registry/registry_tree.h"

namespace qz {

struct RegChange {
  enum class Kind { kCreateKey, kSetValue, kDeleteValue, kDeleteKey };
  Kind kind = Kind::kCreateKey;
  KeyPath path;
  RegValue value;  // kSetValue: the value; kDeleteValue: its name
};

// Applies a change to a tree; false when it changes nothing (a value or a key to
// delete that is not there).
bool ApplyChange(RegKey& root, const RegChange& change);
// The record of a change, with its line feed.
std::string RecordOf(const RegChange& change);

struct StoreHeader {
  uint64_t generation = 0;
  uint64_t snapshotRecords = 0;  // the records the rewrite put behind the header
};

// The header line, with its line feed.
std::string HeaderLine(const StoreHeader& header);
// The whole tree as records, and how many.
std::string SnapshotRecords(const RegKey& root, uint64_t& records);

// What a reader of store bytes found.
struct StoreRead {
  bool valid = false;    // false: the bytes do not begin with a store header
  size_t parsed = 0;     // bytes up to and including the last complete line
  uint64_t records = 0;  // complete records applied
  uint64_t damaged = 0;  // complete lines that are no record, passed over
};

// The header at the start of the bytes; length receives the bytes of its line.
std::optional<StoreHeader> ParseHeader(std::string_view bytes, size_t& length);
// Applies the complete records of the bytes (which begin at a record) to the tree,
// passing over the lines that are no record.
StoreRead ApplyRecords(std::string_view bytes, RegKey& root);
// A whole store file: header and records. The header is valid when the result is;
// without it the records are read from the first line on.
StoreRead ReadStore(std::string_view bytes, RegKey& root, StoreHeader& header);

}  // namespace qz
