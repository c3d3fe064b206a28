#pragma once
// KeyedCollection: the keyed collections of a variable context (call parameters,
// stacks, arrays, records, flag sets). Entries keep the order in which they were
// added; keys are unique and compared without regard to case; a lookup by
// std::string_view copies nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/text/short_text.h"
#include "platform/text/text.h"

namespace qz {

// A stamp that no collection had before: every collection takes a new one when
// it is made and whenever an entry is added or removed, so a reader that kept an
// entry's place under the same stamp finds the same entry there. Collections
// live with the run time's one thread.
inline uint64_t gCollectionStamps = 0;
inline uint64_t NewCollectionStamp() { return ++gCollectionStamps; }

// Which removed items a collection keeps for the room they hold: none.
struct KeepsNoRoom {
  template <class Item>
  constexpr bool operator()(const Item&) const {
    return false;
  }
};

// KeepRoom tells of a removed entry's item whether it is worth keeping, with its
// key, for the room of the next entry added (AddToFill). A few are kept, in
// place behind the live entries: a collection that is emptied and filled again
// on every call (the parameter lists of a call's scope) moves nothing in or
// out. A collection that keeps no room destroys a removed item at once.
template <class Item, class KeepRoom = KeepsNoRoom>
class KeyedCollection {
 public:
  struct Entry {
    std::string Key;  // as given when the entry was added
    Item Value;
  };

  KeyedCollection() = default;
  KeyedCollection(KeyedCollection&& other) noexcept
      : entries_(std::move(other.entries_)),
        live_(std::exchange(other.live_, 0)),
        positions_(std::move(other.positions_)),
        indexed_(std::exchange(other.indexed_, false)) {
    other.entries_.clear();
    other.positions_.clear();
    other.stamp_ = NewCollectionStamp();
  }
  KeyedCollection& operator=(KeyedCollection&& other) noexcept {
    if (this != &other) {
      entries_ = std::move(other.entries_);
      live_ = std::exchange(other.live_, 0);
      positions_ = std::move(other.positions_);
      indexed_ = std::exchange(other.indexed_, false);
      other.entries_.clear();
      other.positions_.clear();
      stamp_ = NewCollectionStamp();
      other.stamp_ = NewCollectionStamp();
    }
    return *this;
  }

  // Appends an entry; false (and nothing added) when the key is in use.
  [[nodiscard]] bool Add(std::string_view key, Item item) {
    Item* added = AddToFill(key);
    if (!added) return false;
    *added = std::move(item);
    return true;
  }

  // Appends an entry and gives its item, for the caller to fill whole: a new
  // item, or one of a removed entry as that entry left it. nullptr, and nothing
  // added, when the key is in use. Inline: a call files its parameter list
  // here.
  [[gnu::always_inline]] Item* AddToFill(std::string_view key) {
    if (Position(key) != live_) return nullptr;
    if (At(live_) == entries_.end()) {
      entries_.push_back(Entry{std::string(key), Item()});
    } else if (!SameText(entries_[live_].Key, key)) {
      entries_[live_].Key.assign(key);
    }
    Entry& added = entries_[live_++];
    stamp_ = NewCollectionStamp();
    if (indexed_) {
      positions_.emplace(added.Key, live_ - 1);
    } else if (live_ > kScannedEntries) {
      IndexEntries();
    }
    return &added.Value;
  }

  // The item of a key; nullptr when there is none.
  Item* Find(std::string_view key) {
    const size_t position = Position(key);
    return position == live_ ? nullptr : &entries_[position].Value;
  }
  const Item* Find(std::string_view key) const {
    const size_t position = Position(key);
    return position == live_ ? nullptr : &entries_[position].Value;
  }

  // Removes the entry of a key; false when there is none.
  bool Remove(std::string_view key) {
    const size_t removed = Position(key);
    if (removed == live_) return false;
    if (indexed_) {
      positions_.erase(entries_[removed].Key);
      for (auto& [name, position] : positions_) {
        if (position > removed) --position;
      }
    }
    const auto at = At(removed);
    if (entries_.size() - live_ < kKeptEntries && KeepRoom()(at->Value)) {
      // The live entries after it close up; its room goes first among the kept.
      std::rotate(at, at + 1, At(live_));
    } else {
      entries_.erase(at);
    }
    --live_;
    stamp_ = NewCollectionStamp();
    return true;
  }

  // Removes every entry; those worth keeping leave their room to the next
  // entries added, as a removed one does.
  void Clear() {
    if constexpr (kKeepsRooms) {
      bool allKept = true;
      for (size_t position = 0; allKept && position < live_; ++position) {
        allKept = KeepRoom()(entries_[position].Value);
      }
      if (!allKept || entries_.size() > kKeptEntries) KeepFewRooms();
    } else {
      entries_.clear();
    }
    live_ = 0;
    stamp_ = NewCollectionStamp();
    // Only an indexed collection has filed its keys.
    if (indexed_) positions_.clear();
    indexed_ = false;
  }

  size_t size() const { return live_; }
  // Changes whenever the entries change (NewCollectionStamp).
  uint64_t Stamp() const { return stamp_; }
  bool empty() const { return live_ == 0; }
  // The entries in the order they were added; no kept room among them.
  std::span<const Entry> Entries() const { return {entries_.data(), live_}; }

 private:
  // A collection of up to this many entries has no index and is searched entry
  // by entry: the parameter lists of a call come and go on every call, and
  // filing each key would cost a node per call. Past it every entry is filed.
  static constexpr size_t kScannedEntries = 8;
  static constexpr size_t kKeptEntries = 4;
  static constexpr bool kKeepsRooms = !std::is_same_v<KeepRoom, KeepsNoRoom>;

  // The position of a key among the live entries; their number when there is
  // none.
  size_t Position(std::string_view key) const {
    if (indexed_) return FiledPosition(key);
    for (size_t position = 0; position < live_; ++position) {
      if (EqualsNoCase(entries_[position].Key, key)) return position;
    }
    return live_;
  }

  // Out of line: the lookup takes the key's address, and inlined it made every
  // caller copy the key through memory, on the scanned way too.
  [[gnu::noinline]] size_t FiledPosition(std::string_view key) const {
    const auto found = positions_.find(key);
    return found == positions_.end() ? live_ : found->second;
  }

  // Out of line, as it is seldom needed: the live entries worth keeping close up
  // in front, the other live ones go, and of all rooms kKeptEntries stay.
  [[gnu::noinline]] void KeepFewRooms() {
    size_t kept = 0;
    for (size_t position = 0; position < live_; ++position) {
      if (!KeepRoom()(entries_[position].Value)) continue;
      if (kept != position) std::swap(entries_[kept], entries_[position]);
      ++kept;
    }
    entries_.erase(At(kept), At(live_));
    if (entries_.size() > kKeptEntries) entries_.erase(At(kKeptEntries), entries_.end());
  }

  typename std::vector<Entry>::iterator At(size_t position) {
    return entries_.begin() + static_cast<std::ptrdiff_t>(position);
  }

  void IndexEntries() {
    for (size_t position = 0; position < live_; ++position) {
      positions_.emplace(entries_[position].Key, position);
    }
    indexed_ = true;
  }

  // The live entries first, in order; behind them the rooms kept (at most
  // kKeptEntries), each as its removed entry left it.
  std::vector<Entry> entries_;
  size_t live_ = 0;
  // Key -> position in entries_; filled only once the collection has grown past
  // kScannedEntries, and then kept for every entry until Clear.
  std::unordered_map<std::string, size_t, NoCaseHash, NoCaseEqual> positions_;
  bool indexed_ = false;
  uint64_t stamp_ = NewCollectionStamp();
};

}  // namespace qz
