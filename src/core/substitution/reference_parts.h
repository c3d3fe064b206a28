#pragma once
// Takes one reference apart: the text between "[" and "]" becomes its output
// format (after the first "§"), the default object in front of a name that begins
// with ".", its argument text (after the first blank, or a parenthesised part
// before it), the "Qz." prefix, the end mark "[$]" and the parts of a dotted name.
#include <string>

#include "core/substitution/reference.h"

namespace qz {

Reference TakeReferenceApart(std::string content, bool query);

}  // namespace qz
