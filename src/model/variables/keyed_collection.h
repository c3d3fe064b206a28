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

// Which removed items a collection keeps for the room they hold: none.
struct KeepsNoRoom {
  template <class Item>
  constexpr bool operator()(const Item&) const {
    return false;
  }
};

// KeepRoom tells of a removed entry's item whether it is worth keeping, with its
// key, for the room of the next entry added (AddToFill). A few are kept.
template <class Item, class KeepRoom = KeepsNoRoom>
class KeyedCollection {
 public:
  struct Entry {
    std::string Key;  // as given when the entry was added
    Item Value;
  };

  // Appends an entry; false (and nothing added) when the key is in use.
  [[nodiscard]] bool Add(std::string_view key, Item item) {
    Item* added = AddToFill(key);
    if (!added) return false;
    *added = std::move(item);
    return true;
  }

  // Appends an entry and gives its item, for the caller to fill whole: a new
  // item, or one of a removed entry as that entry left it. nullptr, and nothing
  // added, when the key is in use.
  Item* AddToFill(std::string_view key) {
    if (Position(key) != entries_.size()) return nullptr;
    if (kept_.empty()) {
      entries_.push_back(Entry{std::string(key), Item()});
    } else {
      entries_.push_back(std::move(kept_.back()));
      kept_.pop_back();
      if (entries_.back().Key != key) entries_.back().Key.assign(key);
    }
    if (indexed_) {
      positions_.emplace(entries_.back().Key, entries_.size() - 1);
    } else if (entries_.size() > kScannedEntries) {
      IndexEntries();
    }
    return &entries_.back().Value;
  }

  // The item of a key; nullptr when there is none.
  Item* Find(std::string_view key) {
    const size_t position = Position(key);
    return position == entries_.size() ? nullptr : &entries_[position].Value;
  }
  const Item* Find(std::string_view key) const {
    const size_t position = Position(key);
    return position == entries_.size() ? nullptr : &entries_[position].Value;
  }

  // Removes the entry of a key; false when there is none.
  bool Remove(std::string_view key) {
    const size_t removed = Position(key);
    if (removed == entries_.size()) return false;
    if (indexed_) {
      positions_.erase(entries_[removed].Key);
      for (auto& [name, position] : positions_) {
        if (position > removed) --position;
      }
    }
    Keep(entries_[removed]);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(removed));
    return true;
  }

  // Removes every entry; those worth keeping leave their room to the next
  // entries added, as a removed one does.
  void Clear() {
    for (Entry& entry : entries_) Keep(entry);
    entries_.clear();
    // Only an indexed collection has filed its keys.
    if (indexed_) positions_.clear();
    indexed_ = false;
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // The entries in the order they were added.
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  // A collection of up to this many entries has no index and is searched entry
  // by entry: the parameter lists of a call come and go on every call, and
  // filing each key would cost a node per call. Past it every entry is filed.
  static constexpr size_t kScannedEntries = 8;
  static constexpr size_t kKeptEntries = 4;

  // Keeps a removed entry for its room, when it is worth it and a place is free.
  void Keep(Entry& removed) {
    if (kept_.size() < kKeptEntries && KeepRoom()(removed.Value)) {
      kept_.push_back(std::move(removed));
    }
  }

  // The position of a key among the entries; their number when there is none.
  size_t Position(std::string_view key) const {
    if (indexed_) return FiledPosition(key);
    for (size_t position = 0; position < entries_.size(); ++position) {
      if (EqualsNoCase(entries_[position].Key, key)) return position;
    }
    return entries_.size();
  }

  // Out of line: the lookup takes the key's address, and inlined it made every
  // caller copy the key through memory, on the scanned way too.
  [[gnu::noinline]] size_t FiledPosition(std::string_view key) const {
    const auto found = positions_.find(key);
    return found == positions_.end() ? entries_.size() : found->second;
  }

  void IndexEntries() {
    for (size_t position = 0; position < entries_.size(); ++position) {
      positions_.emplace(entries_[position].Key, position);
    }
    indexed_ = true;
  }

  std::vector<Entry> entries_;
  // Key -> position in entries_; filled only once the collection has grown past
  // kScannedEntries, and then kept for every entry until Clear.
  std::unordered_map<std::string, size_t, NoCaseHash, NoCaseEqual> positions_;
  bool indexed_ = false;
  // Removed entries kept for their room; the last one is used first.
  std::vector<Entry> kept_;
};

}  // namespace qz
