#pragma once
// "C" and "K" of the text command: the result to and from its hexadecimal dump.
// Each character is its Windows-1252 code as two upper-case hexadecimal digits;
// between two pairs stands a gap as long as the separator ("I"), made of the
// separator's first character.
#include "commands/text_ops/text_op_state.h"

namespace qz::textops {

void ToHexStep(TextOpState& state);
// Reads the pairs where the dump puts them, (separator length + 2) apart, as many
// as fit; the gaps are not looked at, a trailing odd digit is left over, and a pair
// that is not two hexadecimal digits gives the character with code 0.
void FromHexStep(TextOpState& state);

}  // namespace qz::textops
