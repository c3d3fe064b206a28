#pragma once
// The BEARBEITE category: where the last search of the text operation found its
// match. OFFSET gives the 1-based position (0: nothing found), LÄNGE the length
// of the match; any other property gives an empty text.
#include <string>

#include "core/run/dispatch.h"

namespace qz {

std::string SubstEditProps(CategoryQuery& query);

}  // namespace qz
