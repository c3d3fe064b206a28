#include "variables/var_context.h"

namespace qz {

void clVarContext::InitCols() { ParentContext.reset(); }

}  // namespace qz
