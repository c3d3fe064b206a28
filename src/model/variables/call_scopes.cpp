#include "model/variables/call_scopes.h"

#include <new>
#include <utility>
#include <vector>

namespace qz {
namespace {

// The ended scopes kept per thread; a scope ends on the thread that releases it.
// More than this many ended at once are let go.
constexpr size_t kKeptScopes = 32;

thread_local bool scopeShelfGone = false;

struct ScopeShelf;
// The thread's shelf once it is made: a pointer is read without the check for
// its construction that a thread's object with a constructor takes on every
// use, and every call takes a scope from the shelf and gives one back.
thread_local ScopeShelf* shelfMade = nullptr;

struct ScopeShelf {
  std::vector<std::shared_ptr<clVarContext>> scopes;
  // The list has its room from the start, so keeping a scope never allocates;
  // without it nothing is kept.
  ScopeShelf() {
    try {
      scopes.reserve(kKeptScopes);
    } catch (const std::bad_alloc&) {
    }
  }
  ScopeShelf(const ScopeShelf&) = delete;
  ScopeShelf& operator=(const ScopeShelf&) = delete;
  // A scope that ends later (held by something destroyed after the thread's
  // own objects) is let go at once.
  ~ScopeShelf() {
    scopeShelfGone = true;
    shelfMade = nullptr;
  }
};

[[gnu::noinline]] ScopeShelf& MakeShelf() {
  thread_local ScopeShelf shelf;
  shelfMade = &shelf;
  return shelf;
}

ScopeShelf& Shelf() {
  if (ScopeShelf* made = shelfMade) [[likely]] return *made;
  return MakeShelf();
}

}  // namespace

std::shared_ptr<clVarContext> NewCallScope() {
  if (!scopeShelfGone) {
    std::vector<std::shared_ptr<clVarContext>>& scopes = Shelf().scopes;
    if (!scopes.empty()) {
      std::shared_ptr<clVarContext> scope = std::move(scopes.back());
      scopes.pop_back();
      return scope;
    }
  }
  return std::make_shared<clVarContext>();
}

void EndCallScope(std::shared_ptr<clVarContext>&& scope) noexcept {
  std::shared_ptr<clVarContext> ended = std::move(scope);
  // Held by something else, the scope goes on for its holder.
  if (!ended || ended.use_count() != 1 || scopeShelfGone) return;
  // Emptying may end the enclosing scopes it held, which are let go on their
  // own. Out of memory, the scope is let go.
  try {
    ended->EmptyForReuse();
  } catch (const std::bad_alloc&) {
    return;
  }
  std::vector<std::shared_ptr<clVarContext>>& scopes = Shelf().scopes;
  if (scopes.size() < scopes.capacity()) scopes.push_back(std::move(ended));
}

}  // namespace qz
