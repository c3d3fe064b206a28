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
// True when `levels` more evaluation levels fit on the ones under way.
bool LevelsFree(int levels);

}  // namespace qz
