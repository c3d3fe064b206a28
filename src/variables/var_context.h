#pragma once
// clVarContext: the variables of one scope (a script, a label with local
// variables, a script-function call, a script object) and the two links that
// nested calls set up. Lookups never follow the links: each context sees only its
// own variables. Contexts are always held by std::shared_ptr.
//
// Ownership of the links:
// - LVParentContext owns the enclosing scope: while a label with local variables
//   runs, the script context holds only the innermost context, so the chain keeps
//   the outer scopes alive until the label returns.
// - ParentContext is the caller's context during a call. The caller owns it and
//   outlives the call, so the link is weak: it can neither dangle nor keep a
//   released context alive in a cycle.
#include <memory>

namespace qz {

class clVarContext {
 public:
  std::weak_ptr<clVarContext> ParentContext;
  std::shared_ptr<clVarContext> LVParentContext;

  // Starts the context afresh: every variable store emptied and no ParentContext.
  // LVParentContext stays.
  void InitCols();
};

}  // namespace qz
