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
  return std::shared_ptr<clVarContext>(scope.release(), ShelveScope);
}

}  // namespace qz
