#include "core/substitution/window_values.h"

namespace qz {

// No window has readable values yet: the name goes on to the single keywords.
Answer ReadWindowValue(Reference&, std::string&) { return Answer::kKeywords; }

}  // namespace qz
