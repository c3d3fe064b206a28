#pragma once
// Whole numbers from script texts, for every command, keyword and category that
// takes a count, a position or a size: a number text converted as the classic
// run time converts a text implicitly, and an expression rounded into 32 or 16
// bits. Each raises the classic error (type mismatch, overflow) rather than
// giving a value that the script did not ask for.
#include <cstdint>
#include <string_view>

namespace qz {

// A text as a whole 32-bit number: a number of the locale (blanks around it
// allowed) rounded half to even. Raises for a text that is no number or leaves
// the range.
int32_t WholeNumber(std::string_view text);
// An expression (CalcExpr) rounded half to even into 64, 32 or 16 bits; raises
// outside the range. 64 bits for byte positions in files beyond 2 GiB.
int64_t ExprInt64(std::string_view text);
int32_t ExprInt32(std::string_view text);
int16_t ExprInt16(std::string_view text);

}  // namespace qz
