#include "system/registry/registry_tree.h"

#include <algorithm>
#include <utility>

namespace qz {

size_t StoredSize(const RegValue& value) {
  const bool terminated = value.type != regtype::kBinary && value.type != regtype::kDword;
  return value.payload.size() + (terminated ? 1 : 0);
}

std::string DwordPayload(uint32_t number) {
  std::string payload(4, '\0');
  for (size_t at = 0; at < 4; ++at) payload[at] = static_cast<char>((number >> (8 * at)) & 0xFF);
  return payload;
}

uint32_t DwordOf(std::string_view payload) {
  if (payload.size() != 4) return 0;
  uint32_t number = 0;
  for (size_t at = 0; at < 4; ++at) {
    number |= uint32_t{static_cast<unsigned char>(payload[at])} << (8 * at);
  }
  return number;
}

const RegValue* RegKey::Value(std::string_view name) const {
  const auto found = valueIndex_.find(name);
  return found == valueIndex_.end() ? nullptr : &values_[found->second];
}

void RegKey::SetValue(RegValue value) {
  const auto found = valueIndex_.find(std::string_view(value.name));
  if (found != valueIndex_.end()) {
    values_[found->second] = std::move(value);
    return;
  }
  valueIndex_.emplace(value.name, values_.size());
  values_.push_back(std::move(value));
}

bool RegKey::DeleteValue(std::string_view name) {
  const auto found = valueIndex_.find(name);
  if (found == valueIndex_.end()) return false;
  values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(found->second));
  IndexValues();
  return true;
}

void RegKey::IndexValues() {
  valueIndex_.clear();
  for (size_t index = 0; index < values_.size(); ++index) {
    valueIndex_.emplace(values_[index].name, index);
  }
}

size_t RegKey::LowerBound(std::string_view name) const {
  const auto at = std::lower_bound(subkeys_.begin(), subkeys_.end(), name,
                                   [](const auto& entry, std::string_view wanted) {
                                     return CompareNoCase(entry.first, wanted) < 0;
                                   });
  return static_cast<size_t>(at - subkeys_.begin());
}

const RegKey* RegKey::Subkey(std::string_view name) const {
  const size_t at = LowerBound(name);
  if (at < subkeys_.size() && EqualsNoCase(subkeys_[at].first, name)) {
    return subkeys_[at].second.get();
  }
  return nullptr;
}

RegKey* RegKey::Subkey(std::string_view name) {
  return const_cast<RegKey*>(std::as_const(*this).Subkey(name));
}

RegKey& RegKey::MakeSubkey(std::string_view name) {
  const size_t at = LowerBound(name);
  if (at < subkeys_.size() && EqualsNoCase(subkeys_[at].first, name)) {
    return *subkeys_[at].second;
  }
  const auto inserted = subkeys_.emplace(subkeys_.begin() + static_cast<std::ptrdiff_t>(at),
                                         std::string(name), std::make_unique<RegKey>());
  return *inserted->second;
}

bool RegKey::DeleteSubkey(std::string_view name) {
  const size_t at = LowerBound(name);
  if (at >= subkeys_.size() || !EqualsNoCase(subkeys_[at].first, name)) return false;
  subkeys_.erase(subkeys_.begin() + static_cast<std::ptrdiff_t>(at));
  return true;
}

void RegKey::Clear() {
  values_.clear();
  valueIndex_.clear();
  subkeys_.clear();
}

std::optional<KeyPath> SplitKeyPath(std::string_view key) {
  KeyPath parts;
  size_t start = 0;
  while (start <= key.size()) {
    const size_t end = std::min(key.find_first_of("\\/", start), key.size());
    if (end > start) {
      if (end - start > kMaxKeyNameLength || parts.size() == kMaxKeyDepth) return std::nullopt;
      parts.emplace_back(key.substr(start, end - start));
    }
    start = end + 1;
  }
  return parts;
}

std::string JoinKeyPath(const KeyPath& path) {
  std::string text;
  for (const std::string& part : path) {
    if (!text.empty()) text += '\\';
    text += part;
  }
  return text;
}

const RegKey* FindKey(const RegKey& root, const KeyPath& path) {
  const RegKey* key = &root;
  for (const std::string& part : path) {
    key = key->Subkey(part);
    if (!key) return nullptr;
  }
  return key;
}

RegKey* FindKey(RegKey& root, const KeyPath& path) {
  RegKey* key = &root;
  for (const std::string& part : path) {
    key = key->Subkey(part);
    if (!key) return nullptr;
  }
  return key;
}

RegKey& MakeKey(RegKey& root, const KeyPath& path) {
  RegKey* key = &root;
  for (const std::string& part : path) key = &key->MakeSubkey(part);
  return *key;
}

bool DeleteKey(RegKey& root, const KeyPath& path) {
  if (path.empty()) {
    root.Clear();
    return true;
  }
  const KeyPath parentPath(path.begin(), path.end() - 1);
  RegKey* parent = FindKey(root, parentPath);
  return parent && parent->DeleteSubkey(path.back());
}

}  // namespace qz
