#include "model/variables/call_scopes.h"

#include <new>
#include <utility>
#include <vector>

namespace qz {
namespace {

// The ended scopes kept per thread; a scope ends on the thread that releases it.
// More than this many ended at once are deleted.
constexpr size_t kKeptScopes = 32;

thread_local bool scopeShelfGone = false;

struct ScopeShelf {
  std::vector<std::unique_ptr<clVarContext>> scopes;
  ScopeShelf() = default;
  ScopeShelf(const ScopeShelf&) = delete;
  ScopeShelf& operator=(const ScopeShelf&) = delete;
  // A scope that ends later (held by something destroyed after the thread's
  // own objects) is deleted at once.
  ~ScopeShelf() { scopeShelfGone = true; }
};

ScopeShelf& Shelf() {
  thread_local ScopeShelf shelf;
  return shelf;
}

void ShelveScope(clVarContext* ended) {
  std::unique_ptr<clVarContext> scope(ended);
  if (scopeShelfGone) return;
  // Emptying may end further scopes (the enclosing ones it linked), which are
  // shelved on their own before this one. Out of memory, the scope is deleted.
  try {
    scope->EmptyForReuse();
    ScopeShelf& shelf = Shelf();
    if (shelf.scopes.size() < kKeptScopes) shelf.scopes.push_back(std::move(scope));
  } catch (const std::bad_alloc&) {
  }
}

// The room of the records that share the ownership of call scopes: every call
// makes one and drops it, so the room is kept for the next record instead of
// going back to the heap. A record's room comes back only once its scope is gone
// and no weak link to it is left; records of one kind all have the same size.
constexpr size_t kKeptRecordRooms = 32;

thread_local bool recordRoomsGone = false;

template <class Record>
struct RecordRooms {
  std::vector<Record*> spare;
  // The list has its room from the start, so keeping a record's room never
  // allocates; without it nothing is kept.
  RecordRooms() {
    try {
      spare.reserve(kKeptRecordRooms);
    } catch (const std::bad_alloc&) {
    }
  }
  RecordRooms(const RecordRooms&) = delete;
  RecordRooms& operator=(const RecordRooms&) = delete;
  ~RecordRooms() {
    for (Record* room : spare) std::allocator<Record>().deallocate(room, 1);
    recordRoomsGone = true;
  }
};

template <class Record>
RecordRooms<Record>& RoomsFor() {
  thread_local RecordRooms<Record> rooms;
  return rooms;
}

template <class Record>
struct RecordRoomAllocator {
  using value_type = Record;
  RecordRoomAllocator() = default;
  template <class Other>
  explicit(false) RecordRoomAllocator(const RecordRoomAllocator<Other>&) noexcept {}

  Record* allocate(size_t count) {
    if (count == 1 && !recordRoomsGone) {
      std::vector<Record*>& spare = RoomsFor<Record>().spare;
      if (!spare.empty()) {
        Record* room = spare.back();
        spare.pop_back();
        return room;
      }
    }
    return std::allocator<Record>().allocate(count);
  }
  void deallocate(Record* room, size_t count) noexcept {
    if (count == 1 && !recordRoomsGone) {
      std::vector<Record*>& spare = RoomsFor<Record>().spare;
      if (spare.size() < spare.capacity()) {
        spare.push_back(room);
        return;
      }
    }
    std::allocator<Record>().deallocate(room, count);
  }
  friend bool operator==(const RecordRoomAllocator&, const RecordRoomAllocator&) { return true; }
};

}  // namespace

std::shared_ptr<clVarContext> NewCallScope() {
  std::unique_ptr<clVarContext> scope;
  if (!scopeShelfGone) {
    ScopeShelf& shelf = Shelf();
    if (!shelf.scopes.empty()) {
      scope = std::move(shelf.scopes.back());
      shelf.scopes.pop_back();
    }
  }
  if (!scope) scope = std::make_unique<clVarContext>();
  return std::shared_ptr<clVarContext>(scope.release(), ShelveScope,
                                       RecordRoomAllocator<clVarContext>());
}

}  // namespace qz
