#include "interpreter/single_keywords.h"

namespace qz {

// No keyword is known yet: every name goes on to the variables.
Answer ResolveKeyword(Reference&, std::string&) { return Answer::kPass; }

}  // namespace qz
