#pragma once
// KeyedCollection: the keyed collections of a variable context (call parameters,
// stacks, arrays, records, flag sets). Entries keep the order in which they were
// added; keys are unique and compared without regard to case; a lookup by
// std::string_view copies nothing.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/text/text.h"

namespace qz {

template <class Item>
class KeyedCollection {
 public:
  struct Entry {
    std::string Key;  // as given when the entry was added
    Item Value;
  };

  // Appends an entry; false (and nothing added) when the key is in use.
  [[nodiscard]] bool Add(std::string_view key, Item item) {
    if (positions_.contains(key)) return false;
    positions_.emplace(std::string(key), entries_.size());
    entries_.push_back(Entry{std::string(key), std::move(item)});
    return true;
  }

  // The item of a key; nullptr when there is none.
  Item* Find(std::string_view key) {
    const auto found = positions_.find(key);
    return found == positions_.end() ? nullptr : &entries_[found->second].Value;
  }
  const Item* Find(std::string_view key) const {
    const auto found = positions_.find(key);
    return found == positions_.end() ? nullptr : &entries_[found->second].Value;
  }

  // Removes the entry of a key; false when there is none.
  bool Remove(std::string_view key) {
    const auto found = positions_.find(key);
    if (found == positions_.end()) return false;
    const size_t removed = found->second;
    positions_.erase(found);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(removed));
    for (auto& [name, position] : positions_) {
      if (position > removed) --position;
    }
    return true;
  }

  void Clear() {
    entries_.clear();
    positions_.clear();
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // The entries in the order they were added.
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t, NoCaseHash, NoCaseEqual> positions_;
};

}  // namespace qz
