#pragma once
// "N" of the text command: the n-th field of the source, the fields separated by
// the delimiter, counted from the front (from the end with "H"). With a bracket
// pair ("W"), bracketed groups at a field's start (forwards) or end (backwards)
// are skipped, so delimiters inside them do not split.
//
// Only in field mode ("U"), with a value and a delimiter. A source without the
// delimiter (exact) gives an empty result. Otherwise the result is the field and
// the offset its 1-based start; in replace mode the source with the field replaced.
// A field beyond the last one gives an empty result (the source in replace mode).
//
// Side effects for the rest of the line: a bracket pair whose opening or closing
// character is not in the source is dropped; without a bracket pair, a delimiter
// without letters switches the compare mode to exact.
//
// A field that begins with an opening bracket without a closing one is plain text
// up to the next delimiter. Backwards, a closing bracket without an opening one
// before it fails (the classic run time's error 5), and nothing is stored.
#include <string>

#include "commands/text_ops/text_op_state.h"

namespace qz::textops {

void FieldStep(TextOpState& state, const std::string& value);

}  // namespace qz::textops
