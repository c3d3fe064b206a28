#include "system/registry/registry_store.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "core/expressions/expression.h"
#include "core/support/shared_helpers.h"
#include "model/text/splitters.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "services/system_service.h"
#include "system/cpu_keys.h"
#include "system/registry/registry_files.h"

namespace qz {
namespace {

constexpr double kInt64Limit = 9223372036854775808.0;  // 2^63

// A key as the store and the read-only processor keys hold it; either may be
// missing.
struct KeyView {
  const RegKey* stored = nullptr;
  const RegKey* fixed = nullptr;

  bool Exists() const { return stored || fixed; }
};

const RegKey* FixedRoot(int32_t root) {
  return root == regroot::kLocalMachine ? &MachineKeys() : nullptr;
}

const RegKey* FixedKey(int32_t root, const KeyPath& path) {
  const RegKey* fixedRoot = FixedRoot(root);
  return fixedRoot ? FindKey(*fixedRoot, path) : nullptr;
}

KeyView OpenKey(int32_t root, const std::string& key) {
  KeyView view;
  const std::optional<KeyPath> path = SplitKeyPath(key);
  const RegKey* stored = LoadRoot(root);
  if (!path || !stored) return view;
  view.stored = FindKey(*stored, *path);
  view.fixed = FixedKey(root, *path);
  return view;
}

// The subkey names of a key, the stored and the fixed ones merged in name order.
std::vector<std::string_view> MergedSubkeys(const KeyView& view) {
  std::vector<std::string_view> names;
  for (const RegKey* key : {view.stored, view.fixed}) {
    for (size_t index = 0; key && index < key->SubkeyCount(); ++index) {
      names.push_back(key->SubkeyName(index));
    }
  }
  const auto less = [](std::string_view a, std::string_view b) { return CompareNoCase(a, b) < 0; };
  std::stable_sort(names.begin(), names.end(), less);
  names.erase(
      std::unique(names.begin(), names.end(),
                  [](std::string_view a, std::string_view b) { return EqualsNoCase(a, b); }),
      names.end());
  return names;
}

std::optional<std::string_view> SubkeyNameAt(const KeyView& view, size_t index) {
  if (view.stored && view.fixed) {
    const std::vector<std::string_view> names = MergedSubkeys(view);
    if (index < names.size()) return names[index];
    return std::nullopt;
  }
  const RegKey& key = view.stored ? *view.stored : *view.fixed;
  if (index < key.SubkeyCount()) return key.SubkeyName(index);
  return std::nullopt;
}

// The fixed values come after the stored ones and hide stored values of their names.
const RegValue* ValueAt(const KeyView& view, size_t index) {
  if (view.stored) {
    for (const RegValue& value : view.stored->Values()) {
      if (view.fixed && view.fixed->Value(value.name)) continue;
      if (index-- == 0) return &value;
    }
  }
  if (view.fixed && index < view.fixed->Values().size()) return &view.fixed->Values()[index];
  return nullptr;
}

const RegValue* FindValue(const KeyView& view, std::string_view name) {
  if (view.fixed) {
    if (const RegValue* value = view.fixed->Value(name)) return value;
  }
  return view.stored ? view.stored->Value(name) : nullptr;
}

std::string ValueText(const RegValue& value) {
  if (value.type == regtype::kDword) {
    return std::to_string(static_cast<int32_t>(DwordOf(value.payload)));
  }
  return value.payload;
}

bool MayChange(int32_t root) { return root != regroot::kLocalMachine || IsUserAdmin(); }

// The low 32 bits of an expression's value rounded to a whole number; none when
// the value is not a number of the 64-bit range.
std::optional<uint32_t> DwordFromText(const std::string& data) {
  const double value = std::nearbyint(CalcExpr(data));
  if (!std::isfinite(value) || value < -kInt64Limit || value >= kInt64Limit) return std::nullopt;
  return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(value)));
}

std::optional<RegValue> ValueToWrite(const std::string& name, int32_t type,
                                     const std::string& data) {
  if (name.size() > kMaxValueNameLength) return std::nullopt;
  if (type == regtype::kDword) {
    const std::optional<uint32_t> number = DwordFromText(data);
    if (!number) return std::nullopt;
    return RegValue{name, type, DwordPayload(*number)};
  }
  if (data.size() > kMaxValueBytes) return std::nullopt;
  return RegValue{name, type, data};
}

// The path of a key that a change may touch: none for a root the user may not
// change and for a path that is too deep or has too long a name.
std::optional<KeyPath> ChangeablePath(int32_t root, const std::string& key) {
  if (!MayChange(root)) return std::nullopt;
  return SplitKeyPath(key);
}

}  // namespace

std::string EnumRegSubKey(int32_t root, const std::string& key, int32_t& index) {
  const KeyView view = OpenKey(root, key);
  if (!view.Exists()) return {};
  const std::optional<std::string_view> name =
      index >= 0 ? SubkeyNameAt(view, static_cast<size_t>(index)) : std::nullopt;
  if (!name || name->size() >= kEnumBufferBytes) {
    index = 0;
    return {};
  }
  ++index;
  return TrimNull(*name);
}

std::string EnumRegValue(int32_t root, const std::string& key, int32_t& index, std::string& data,
                         int32_t& type) {
  const KeyView view = OpenKey(root, key);
  const RegValue* value =
      view.Exists() && index >= 0 ? ValueAt(view, static_cast<size_t>(index)) : nullptr;
  // A value is given whole, whatever the length of its name and data: a buffer
  // it does not fit would end the walk and hide every later value.
  if (!value) {
    index = 0;
    data.clear();
    return {};
  }
  data = ValueText(*value);
  type = value->type;
  ++index;
  return TrimNull(value->name);
}

std::string ReadRegValue(int32_t& root, const std::string& key, const std::string& valueName) {
  const RegValue* value = FindValue(OpenKey(root, key), valueName);
  if (!value || StoredSize(*value) > kMaxReadValueBytes) return {};
  return ValueText(*value);
}

bool WriteRegValue(int32_t root, const std::string& key, const std::string& valueName, int32_t type,
                   const std::string& data) {
  const std::optional<KeyPath> path = ChangeablePath(root, key);
  if (!path || FixedKey(root, *path)) return false;
  std::optional<RegValue> value = ValueToWrite(valueName, type, data);
  if (!value) return false;
  return ChangeRoot(root, {RegChange::Kind::kSetValue, *path, std::move(*value)});
}

bool DeleteRegValue(int32_t root, const std::string& key, const std::string& valueName,
                    int32_t force) {
  if (valueName.empty() && force != -1) return DeleteRegKeyTree(root, key);
  const std::optional<KeyPath> path = ChangeablePath(root, key);
  if (!path) return false;
  const RegKey* fixed = FixedKey(root, *path);
  if (fixed && fixed->Value(valueName)) return false;
  RegChange change{RegChange::Kind::kDeleteValue, *path, {}};
  change.value.name = valueName;
  return ChangeRoot(root, change);
}

bool DeleteRegKeyTree(int32_t root, const std::string& key) {
  const std::optional<KeyPath> path = ChangeablePath(root, key);
  if (!path || path->empty()) return false;
  const bool deleted = ChangeRoot(root, {RegChange::Kind::kDeleteKey, *path, {}});
  // Processor keys stay, and the key that holds them with them.
  return deleted && !FixedKey(root, *path);
}

bool CreateRegKey(int32_t root, const std::string& key) {
  const std::optional<KeyPath> path = ChangeablePath(root, key);
  if (!path) return false;
  if (FixedKey(root, *path)) return true;
  return ChangeRoot(root, {RegChange::Kind::kCreateKey, *path, {}});
}

void InstallRegistryServices() {
  System().EnumRegSubKey = EnumRegSubKey;
  System().EnumRegValue = EnumRegValue;
  System().ReadRegValue = ReadRegValue;
}

}  // namespace qz
