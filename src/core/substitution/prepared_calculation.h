#pragma once
// Calculations read from prepared texts: the value CalcExpr gives for the
// expanded text, with the same effects, worked out from the text's operators and
// the numbers its variables hold when the text is of the form a prepared
// expression takes (prepared_expression.h) and every reference reads a plain
// variable; else by expanding the text and evaluating the expansion.
#include <cstdint>
#include <optional>

namespace qz {

class PreparedText;
class clScriptLine;

// CalcExpr(line.ExpandedOption(index)).
double CalcOption(const clScriptLine& line, int32_t index);
// The same for a caller that holds the option's prepared text already.
double CalcOption(const clScriptLine& line, int32_t index, const PreparedText& text);
// The value without expanding, or nothing when the text must be expanded and
// evaluated (nothing done then).
std::optional<double> CalcPreparedDirectly(const PreparedText& text);
// The same in a register: PreparedExpression::kNothing for nothing.
double CalcPreparedValue(const PreparedText& text);
// What CalcOption gives for an option of this prepared text when it is had
// without expanding (and so without running anything): the value, with the
// same effects; PreparedExpression::kNothing (nothing done) when the text must
// be expanded and evaluated, or read around a call.
double CalcOptionDirectly(const PreparedText& text);
// What CalcPreparedDirectly gives for a text without references that it has
// worked out before, without its other steps; PreparedExpression::kNothing (a
// NaN, which no calculation gives) for any other text.
double KnownCalculation(const PreparedText& text);

}  // namespace qz
