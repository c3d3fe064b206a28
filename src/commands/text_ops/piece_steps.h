#pragma once
// The steps of the text command that cut a piece out of the source or the result:
// "P" set the offset, "L" and "R" the parts left and right of the offset or the
// delimiter, "J" the text between two bracket characters, "X" the first n
// characters, "A" and "M" trimming.
#include <string>

#include "commands/text_ops/text_op_state.h"

namespace qz::textops {

// "P": the offset becomes the number, kept within 0..the source's length + 1 and
// counted from the end backwards; the delimiter is emptied.
void SetOffsetStep(TextOpState& state, const std::string& value);
// "L": with a delimiter, the source before the delimiter found from the offset (the
// whole source when there is none); without one, the first offset characters. In
// replace mode: the replacement followed by the source from the offset on (the
// source when the offset is 0). Nothing happens while a search text is set.
void LeftStep(TextOpState& state);
// "R": with a delimiter, the source after the delimiter found from the offset (the
// offset then stands behind it; the whole source when there is none); without one,
// the source from the offset on, which fails at offset 0. In replace mode: the
// source before the offset followed by the replacement (the source when the offset
// is 0). Nothing happens while a search text is set.
void RightStep(TextOpState& state);
// "J": the text between the first opening bracket and the first closing bracket
// after it (backwards: the last closing bracket and the last opening one before
// it); the delimiter's first two characters are the brackets. The result stays
// when either is missing.
void EnclosedStep(TextOpState& state);
// "X": the result cut to its first n characters; a negative n fails.
void CutStep(TextOpState& state, const std::string& value);
// "A": the result without surrounding blanks and one pair of enclosing quotes.
void TrimAndUnquoteStep(TextOpState& state);
// "M": the result without surrounding blanks.
void TrimStep(TextOpState& state);

}  // namespace qz::textops
