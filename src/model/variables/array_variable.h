#pragma once
// clVariablen: an array variable, an ordered list of entries (a key and a value
// text) addressed by key or by position. Scripts keep arrays in the array
// collection of a variable context and reach them as VAR(<id>); the parameters of
// an extension command are one too (BEFEHLSPARAMETER).
//
// Positions run from 1 to the count (at most 32767); new entries are appended and
// a deletion closes the gap. Keys compare without regard to case, the first equal
// key wins, and a key keeps the spelling it was last written with. A key text that
// is a number (IsNumeric) never names a key: it is a position, the number rounded
// to the nearest whole number, halves to even.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/text.h"

namespace qz {

class clVariablen {
 public:
  static constexpr int32_t kMaxEntries = 32767;

  struct Entry {
    std::string Key;
    std::string Value;
  };

  // Removes all entries.
  void ClearArray();
  // The entry vKey finds takes vKey as its key and vValue as its value; without
  // one (also for a number outside 1..count) the entry (vKey, vValue) is
  // appended. The 32768th entry raises the overflow fault (6) and changes nothing.
  void SetValue(std::string_view vKey, std::string vValue);
  // The value vKey finds; empty when it finds none.
  std::string GetValue(std::string_view vKey) const;
  // Set the key or the value at a position; a position outside 1..count is ignored.
  void SetItemKey(int32_t vItem, std::string vKey);
  void SetItemValue(int32_t vItem, std::string vValue);
  // Removes the entry vKey finds, or the entry at a position; the later entries
  // move up. Nothing happens when there is none.
  void DeleteValue(std::string_view vKey);
  void DeleteAt(int32_t position);
  bool KeyExists(std::string_view vKey) const;
  // One line "key=value" per entry, CR LF between the lines; empty without entries.
  std::string List() const;
  // The key at a position; empty outside 1..count.
  std::string VarName(int32_t Index) const;
  // The entries in the serialised form, keys as names.
  std::string Serialized() const;
  // Replaces all entries by those of a serialised text; a text the form does not
  // accept leaves the array as it is.
  void Serialized(std::string_view VarsSerial);
  int16_t ArrayCount() const { return static_cast<int16_t>(entries_.size()); }

  // The entry at a position; nullptr outside 1..count.
  const Entry* At(int64_t position) const;
  std::span<const Entry> Entries() const { return entries_; }

 private:
  // The position a key finds (1-based), 0 for none.
  size_t FindIndex(std::string_view key) const;
  // The same for a key whose WholeNumberText is `digits`.
  size_t FindIndex(std::string_view key, std::optional<double> digits) const;
  // Appends an entry; a filed one is entered in the key index (a key of digits
  // never is: it is a position, never found by its text).
  void Append(std::string_view key, std::string value, bool filed);
  // A change of keys other than an append makes the key index stale; the next
  // keyed lookup rebuilds it.
  void KeysChanged() { indexStale_ = true; }

  std::vector<Entry> entries_;  // position p is entries_[p - 1]
  // Key -> the first position (0-based) holding it, compared without regard to case.
  mutable std::unordered_map<std::string, size_t, NoCaseHash, NoCaseEqual> index_;
  mutable bool indexStale_ = false;
};

}  // namespace qz
