#pragma once
// The variable scopes of calls. A script function or a label with local
// variables opens a scope on every call; in a loop that is many scopes a second.
// An ended scope that nothing else holds is emptied and kept, object and
// ownership record alike, for the next call, so a call neither makes nor frees
// anything for its scope. Links to an ended scope (ScopeLink) read it as gone,
// also when its object serves a later call.
#include <memory>

#include "model/variables/var_context.h"

namespace qz {

// An empty variable context for the scope of one call, with no links.
std::shared_ptr<clVarContext> NewCallScope();

// Ends the scope of a call: emptied and kept for a later call when nothing else
// holds it, else let go (whoever holds it still has it). Nothing happens for
// none.
void EndCallScope(std::shared_ptr<clVarContext>&& scope) noexcept;

}  // namespace qz
