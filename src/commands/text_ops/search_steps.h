#pragma once
// The steps of the text command that look for the search text: "D" search, "B"
// the number of the part that holds it, "E" replace it, and the functions F "C"
// (count), F "V" (compare) and F "D" (first difference).
#include <string>

#include "commands/text_ops/text_op_state.h"

namespace qz::textops {

// "D": the search text becomes the value; the offset and the result are where
// TextSearch finds it in the source ("0" when nowhere).
void SearchStep(TextOpState& state, const std::string& value);
// "B": at offset 0 the result is "0". Otherwise the source's parts between the
// delimiters (exact; no delimiter: one part) from part `start` on (all parts at
// -1) are looked through for the first part that holds the search text (the last
// one backwards): the result is its number counted from 1, the found length its
// length. Without such a part the result stays.
void PartNumberStep(TextOpState& state);
// "E": replace mode on, the replacement is the value, and the result is the source
// with every occurrence of the search text (if any) replaced.
void ReplaceStep(TextOpState& state, const std::string& value);

// F "C": how often the search text occurs in the source from `start` on,
// overlapping occurrences included; nothing happens for an empty search text.
void CountStep(TextOpState& state);
// F "V": "-1" when the source sorts before the search text (byte by byte), "0"
// when they are equal, "1" otherwise.
void CompareStep(TextOpState& state);
// F "D": "0" when source and search text are equal; otherwise the first position
// where they differ (the last one backwards) within the shorter length, else that
// length + 1. Backwards with different lengths it is always that length + 1.
void DifferenceStep(TextOpState& state);

}  // namespace qz::textops
