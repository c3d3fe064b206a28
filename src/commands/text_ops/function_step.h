#pragma once
// "F" of the text command: a function chosen by the first character of the value
// (upper-cased); another character does nothing.
//   L  the result's length          C  count the search text (search_steps.h)
//   S  sort the result's parts      N  sort them by number
//   V  compare source and search    D  their first difference (search_steps.h)
//   Y P 6 4 3 Z U  codings of the source (coding_steps.h)
// The sorts split the result at the delimiter (compare mode), sort the parts with
// the shared sorts and join them with the delimiter; an empty delimiter becomes CR
// LF first, for the rest of the line.
#include <string>

#include "commands/text_ops/text_op_state.h"

namespace qz::textops {

void FunctionStep(TextOpState& state, const std::string& value);

}  // namespace qz::textops
