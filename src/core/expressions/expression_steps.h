#pragma once
// The steps of one evaluation level, for an evaluation that knows its operators
// and operands already (prepared_expression.h): they give exactly what the
// textual evaluation gives on the same numbers.
#include <optional>
#include <string_view>

namespace qz {

// The operators, weakest binding first: an evaluation level splits at the first
// of these that occurs.
inline constexpr std::string_view kExpressionOperators = "_&:<>=+-*\xB0\\/^!#";

// An operator ("<" with second ">" or "=", ">" with "=") on two numbers; for "-"
// the right value is already negated. Nothing for a division by zero, which the
// textual evaluation reports.
std::optional<double> OperateOnNumbers(char op, char second, double left, double right);
// A level's result as the run time would write it and read it back.
double RoundedLevelValue(double value);
// Evaluation levels on the stack at once, over all evaluations, and the most
// there may be (expression.cpp says why).
inline constexpr int kMaxLevels = 500;
inline int gActiveLevels = 0;

// True when `levels` more evaluation levels fit on the ones under way. Inline: a
// loop's known end value asks on every pass.
inline bool LevelsFree(int levels) { return gActiveLevels + levels <= kMaxLevels; }

}  // namespace qz
