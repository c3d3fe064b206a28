#pragma once
// The steps of one evaluation level, for an evaluation that knows its operators
// and operands already (prepared_expression.h): they give exactly what the
// textual evaluation gives on the same numbers.
#include <optional>
#include <string_view>

#include "platform/text/number.h"

namespace qz {

// The operators, weakest binding first: an evaluation level splits at the first
// of these that occurs.
inline constexpr std::string_view kExpressionOperators = "_&:<>=+-*\xB0\\/^!#";

// An operator ("<" with second ">" or "=", ">" with "=") on two numbers; for "-"
// the right value is already negated. Nothing for a division by zero, which the
// textual evaluation reports.
std::optional<double> OperateOnNumbers(char op, char second, double left, double right);
// The operators whose step is a sum or a product of the two numbers as they
// stand ("-" with the right value negated): the commonest steps, worked out
// inline by the evaluation of known operators and by OperateOnNumbers alike.
inline bool IsSumOrProduct(char op) { return op == '+' || op == '-' || op == '*'; }
inline double SumOrProduct(char op, double left, double right) {
  return op == '*' ? left * right : left + right;
}
// The comparisons of two numbers ("<", "<>", "<=", ">", ">=", "=", "!"): -1
// when it holds, else 0. A loop's or a condition's test, worked out inline too.
inline bool IsComparison(char op) { return op == '<' || op == '>' || op == '=' || op == '!'; }
[[gnu::always_inline]] inline double CompareNumbers(char op, char second, double left,
                                                  double right) {
  bool holds = false;
  switch (op) {
    case '<':
      holds = second == '>' ? left != right : second == '=' ? left <= right : left < right;
      break;
    case '>':
      holds = second == '=' ? left >= right : left > right;
      break;
    case '=':
      holds = left == right;
      break;
    default:  // "!"
      holds = left != right;
      break;
  }
  return holds ? -1 : 0;
}
// The rounding of RoundedLevelValue; a whole number below 1e15 keeps its value.
double RoundToFifteenDigits(double value);
// A level's result as the run time would write it and read it back. A whole
// number, the commonest result, is asked for inline (forced: left to itself the
// compiler made it a call on every step).
[[gnu::always_inline]] inline double RoundedLevelValue(double value) {
  return IsSmallWholeNumber(value) ? value : RoundToFifteenDigits(value);
}
// Evaluation levels on the stack at once, over all evaluations, and the most
// there may be (expression.cpp says what a level is). A level takes up to
// 2.5 KB of stack in the sanitizer build, so the most stays within 8 MB.
inline constexpr int kMaxLevels = 2000;
inline int gActiveLevels = 0;

// True when `levels` more evaluation levels fit on the ones under way. Inline: a
// loop's known end value asks on every pass.
inline bool LevelsFree(int levels) { return gActiveLevels + levels <= kMaxLevels; }

}  // namespace qz
