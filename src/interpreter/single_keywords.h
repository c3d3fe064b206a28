#pragma once
// The single keywords of the substitution: undotted names with a built-in meaning
// ("GROSS abc", "LINKS 3;abcdef", "WINDIR"). Every name that no category answered
// is offered here before it is read as an environment or user variable.
#include <string>

#include "interpreter/reference.h"

namespace qz {

// kValue when the name is a keyword (its value may be empty), else kPass. A
// keyword whose value must not be scanned again sets ref.final.
Answer ResolveKeyword(Reference& ref, std::string& value);

}  // namespace qz
