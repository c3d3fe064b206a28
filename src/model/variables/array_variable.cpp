#include "model/variables/array_variable.h"

#include <utility>

#include "model/variables/serial_form.h"
#include "platform/fault.h"
#include "platform/text/number.h"

namespace qz {

void clVariablen::ClearArray() {
  entries_.clear();
  index_.clear();
  indexStale_ = false;
}

void clVariablen::SetValue(std::string_view vKey, std::string vValue) {
  const std::optional<double> digits = WholeNumberText(vKey);
  const size_t position = FindIndex(vKey, digits);
  if (position == 0) {
    Append(vKey, std::move(vValue), !digits);
    return;
  }
  Entry& entry = entries_[position - 1];
  // Found by its key, the entry only changes the key's spelling; found by
  // position, it takes the number text as its key.
  if (!EqualsNoCase(entry.Key, vKey)) KeysChanged();
  entry.Key = vKey;
  entry.Value = std::move(vValue);
}

std::string clVariablen::GetValue(std::string_view vKey) const {
  const size_t position = FindIndex(vKey);
  return position == 0 ? std::string() : entries_[position - 1].Value;
}

void clVariablen::SetItemKey(int32_t vItem, std::string vKey) {
  if (vItem < 1 || static_cast<size_t>(vItem) > entries_.size()) return;
  entries_[static_cast<size_t>(vItem) - 1].Key = std::move(vKey);
  KeysChanged();
}

void clVariablen::SetItemValue(int32_t vItem, std::string vValue) {
  if (vItem < 1 || static_cast<size_t>(vItem) > entries_.size()) return;
  entries_[static_cast<size_t>(vItem) - 1].Value = std::move(vValue);
}

void clVariablen::DeleteValue(std::string_view vKey) {
  const size_t position = FindIndex(vKey);
  if (position > 0) DeleteAt(static_cast<int32_t>(position));
}

void clVariablen::DeleteAt(int32_t position) {
  if (position < 1 || static_cast<size_t>(position) > entries_.size()) return;
  entries_.erase(entries_.begin() + (position - 1));
  KeysChanged();
}

bool clVariablen::KeyExists(std::string_view vKey) const { return FindIndex(vKey) > 0; }

std::string clVariablen::List() const {
  std::string list;
  for (const Entry& entry : entries_) {
    if (&entry != &entries_.front()) list += "\r\n";
    list += entry.Key;
    list += '=';
    list += entry.Value;
  }
  return list;
}

std::string clVariablen::VarName(int32_t Index) const {
  const Entry* entry = At(Index);
  return entry ? entry->Key : std::string();
}

std::string clVariablen::Serialized() const {
  std::vector<SerialEntry> serial;
  serial.reserve(entries_.size());
  for (const Entry& entry : entries_) serial.push_back({entry.Key, entry.Value});
  return WriteSerial(serial);
}

void clVariablen::Serialized(std::string_view VarsSerial) {
  const auto serial = ReadSerial(VarsSerial);
  if (!serial) return;
  std::vector<Entry> entries;
  entries.reserve(serial->size());
  for (const SerialEntry& entry : *serial) {
    entries.push_back({std::string(entry.Name), std::string(entry.Value)});
  }
  entries_ = std::move(entries);
  KeysChanged();
}

const clVariablen::Entry* clVariablen::At(int64_t position) const {
  if (position < 1 || static_cast<uint64_t>(position) > entries_.size()) return nullptr;
  return &entries_[static_cast<size_t>(position) - 1];
}

namespace {

// A key of a sign and digits is a number in every locale: a position, never
// found by its text, so the key index leaves it out.
bool DigitsOnly(std::string_view key) { return WholeNumberText(key).has_value(); }

}  // namespace

size_t clVariablen::FindIndex(std::string_view key) const {
  return FindIndex(key, WholeNumberText(key));
}

size_t clVariablen::FindIndex(std::string_view key, std::optional<double> digits) const {
  if (entries_.empty()) return 0;
  // Digits write a whole number: it is the position as it stands.
  if (digits) return At(static_cast<int64_t>(*digits)) ? static_cast<size_t>(*digits) : 0;
  if (IsNumeric(key)) {
    const double number = StrToNumber(key);
    const std::optional<int32_t> position = RoundToInt32(number);
    return At(position.value_or(0)) ? static_cast<size_t>(*position) : 0;
  }
  if (indexStale_) {
    index_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (!DigitsOnly(entries_[i].Key)) index_.emplace(entries_[i].Key, i);
    }
    indexStale_ = false;
  }
  const auto found = index_.find(key);
  return found == index_.end() ? 0 : found->second + 1;
}

void clVariablen::Append(std::string_view key, std::string value, bool filed) {
  if (entries_.size() >= static_cast<size_t>(kMaxEntries)) RaiseError(err::kOverflow);
  // Made in place: no entry is moved in.
  Entry& added = entries_.emplace_back();
  added.Key = key;
  added.Value = std::move(value);
  if (!indexStale_ && filed) index_.emplace(key, entries_.size() - 1);
}

}  // namespace qz
