#pragma once
// The coding steps of the text command: the key ("S"), the line scrambler ("Y",
// "Z" on the result) and the codings of the functions F "Y", "P", "6", "4", "3",
// "Z", "U" (on the source). Every key is the prepared user key followed by the
// installation's text-command key (codec_settings.h), whose default is the key
// texts stored on Windows were made with. Keys are never written anywhere.
#include <string>
#include <string_view>

#include "commands/text_ops/text_op_state.h"

namespace qz {

// Reads a key alternately from its end and its start: for i = 1 to n, the
// character at L - i + 1 and then the one at i, where L is the length and n the
// integer nearest to L / 2 + 1 (halves to even). Keys of 0 or 1 characters stay.
std::string InterleaveKey(std::string_view Key);

}  // namespace qz

namespace qz::textops {

// "S": the text between "{{" and "}}" as it stands, any other value interleaved.
void SetKeyStep(TextOpState& state, const std::string& value);
// "Y" and "Z": the result scrambled or unscrambled in the unmarked form.
void ScrambleStep(TextOpState& state, bool scramble);
// F "Y", "P", "6", "4", "3", "Z", "U" by the function letter (upper case); any
// other letter does nothing. A garbled compressed text raises its fault, so
// nothing is stored.
void CodingFunctionStep(TextOpState& state, char letter);

}  // namespace qz::textops
