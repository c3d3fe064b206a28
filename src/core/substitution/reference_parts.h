#pragma once
// Takes one reference apart: the text between "[" and "]" becomes its output
// format (after the first "§"), the default object in front of a name that begins
// with ".", its argument text (after the first blank, or a parenthesised part
// before it), the "Qz." prefix, the end mark "[$]" and the parts of a dotted name.
#include <string>
#include <string_view>

#include "core/substitution/reference.h"

namespace qz {

// With the current default object and the current script's variable prefix.
Reference TakeReferenceApart(std::string_view content, bool query);
// With the default object and the variable-prefix switch given.
Reference TakeReferenceApart(std::string_view content, bool query, std::string_view defaultObject,
                             bool varPrefix);

}  // namespace qz
