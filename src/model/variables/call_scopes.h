#pragma once
// The variable scopes of calls. A script function or a label with local
// variables opens a scope on every call; in a loop that is many scopes a second.
// An ended scope is emptied and kept for the next call, so its tables keep their
// room instead of being made again. Each scope handed out is a new shared
// object all the same: a weak link to an ended scope stays expired.
#include <memory>

#include "model/variables/var_context.h"

namespace qz {

// An empty variable context for the scope of one call, with no links.
std::shared_ptr<clVarContext> NewCallScope();

}  // namespace qz
