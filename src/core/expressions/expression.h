#pragma once
// The expression evaluator: every number a script gives is an expression text that
// CalcExpr turns into a double. It knows numbers (the locale's format, "." and ","
// and "&H" hexadecimal), double-quoted texts for comparisons, a unit of length at
// the end of a text (pixel, px, pixely, inch, zoll, twips, mm), parentheses,
// three-letter functions before a "(" and the operators "_&:<>=+-*°\/^!#", weakest
// binding first. Truth values are -1 and 0.
//
// CalcExpr never raises: a division by zero is reported to the script (its error
// label and the error box) and gives 0; every other failure quietly gives a value.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qz {

// Evaluates an expression text (Windows-1252).
double CalcExpr(std::string_view text);
// CalcExpr rounded to a 32-bit whole number (RoundToInt32): nothing beyond the
// range. A position or a mode written as plain digits, the commonest, is read
// in one pass, with what CalcExpr does beside it (the pending error cleared).
std::optional<int32_t> CalcInt32(std::string_view text);
// Evaluates quietly, for a text that may be a number or a name ("2+1" or "KM/H"):
// nothing when the text divides by zero, which is then neither reported nor left
// as the pending error.
std::optional<double> TryCalcExpr(std::string_view text);

// Greatest common divisor; it takes the sign of the last non-zero remainder, so
// GGT(12, -18) is -6.
int32_t GGT(int32_t a, int32_t b);
// Least common multiple: a * b / GGT(a, b). Nothing when the product leaves the
// 32-bit range or both are 0.
std::optional<int32_t> KGV(int32_t a, int32_t b);

}  // namespace qz
