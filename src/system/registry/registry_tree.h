#pragma once
// The keys and values of one registry root in memory. Names compare without regard
// to case (the Windows-1252 table); subkeys are kept in name order, values in the
// order they were first written. A value holds its type and its payload: the
// 4 bytes of a 32-bit number (least significant first), the bytes of binary data,
// and for every other type the text without the terminating NUL that the registry
// stores behind it.
//
// The limits of the Windows registry hold here too, so a store file read from
// outside cannot grow the tree without bound.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/text/text.h"

namespace qz {

// Value types, by their classic numbers.
namespace regtype {
inline constexpr int32_t kString = 1;
inline constexpr int32_t kExpandString = 2;
inline constexpr int32_t kBinary = 3;
inline constexpr int32_t kDword = 4;
inline constexpr int32_t kMultiString = 7;
}  // namespace regtype

// The most levels a key path may have.
inline constexpr size_t kMaxKeyDepth = 512;
// The longest name of a key (one level of a path).
inline constexpr size_t kMaxKeyNameLength = 255;
// The longest value name.
inline constexpr size_t kMaxValueNameLength = 16383;
// The most payload bytes of one value.
inline constexpr size_t kMaxValueBytes = 1024 * 1024;

struct RegValue {
  std::string name;
  int32_t type = regtype::kString;
  std::string payload;
};

// The bytes the registry holds for a value: the payload, plus the terminating NUL
// of the text types.
size_t StoredSize(const RegValue& value);
// The payload of a 32-bit number.
std::string DwordPayload(uint32_t number);
// The number of a 32-bit payload (0 for a payload of another size).
uint32_t DwordOf(std::string_view payload);

class RegKey {
 public:
  RegKey() = default;
  RegKey(const RegKey&) = delete;
  RegKey& operator=(const RegKey&) = delete;

  // Values in the order they were first written.
  const std::vector<RegValue>& Values() const { return values_; }
  const RegValue* Value(std::string_view name) const;
  // Replaces a value of the same name in its place, or adds it at the end.
  void SetValue(RegValue value);
  // True when the value was there.
  bool DeleteValue(std::string_view name);

  // Subkeys in name order.
  size_t SubkeyCount() const { return subkeys_.size(); }
  const std::string& SubkeyName(size_t index) const { return subkeys_[index].first; }
  const RegKey& SubkeyAt(size_t index) const { return *subkeys_[index].second; }
  const RegKey* Subkey(std::string_view name) const;
  RegKey* Subkey(std::string_view name);
  // The subkey of that name, made when missing (with the name as given).
  RegKey& MakeSubkey(std::string_view name);
  // True when the subkey was there; it goes with everything below it.
  bool DeleteSubkey(std::string_view name);

  // Empties the key.
  void Clear();

 private:
  // The position of the first subkey whose name is not less than name.
  size_t LowerBound(std::string_view name) const;
  void IndexValues();

  std::vector<RegValue> values_;
  std::unordered_map<std::string, size_t, NoCaseHash, NoCaseEqual> valueIndex_;
  std::vector<std::pair<std::string, std::unique_ptr<RegKey>>> subkeys_;
};

// The names of a key path: "\" and "/" separate them, empty parts are ignored.
// None when the path is deeper than kMaxKeyDepth or a name is longer than
// kMaxKeyNameLength.
using KeyPath = std::vector<std::string>;
std::optional<KeyPath> SplitKeyPath(std::string_view key);
// The path as text, the names joined by "\".
std::string JoinKeyPath(const KeyPath& path);

// The key at a path below a root; none when a level is missing.
const RegKey* FindKey(const RegKey& root, const KeyPath& path);
RegKey* FindKey(RegKey& root, const KeyPath& path);
// The key at a path, made with every missing level.
RegKey& MakeKey(RegKey& root, const KeyPath& path);
// Deletes the key at a path with everything below it; the empty path empties the
// root. True when the key was there.
bool DeleteKey(RegKey& root, const KeyPath& path);

}  // namespace qz
