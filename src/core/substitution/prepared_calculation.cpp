#include "core/substitution/prepared_calculation.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/expressions/expression.h"
#include "core/substitution/known_calculation.h"
#include "core/substitution/prepared_text.h"
#include "core/substitution/substitution.h"
#include "core/substitution/substitution_state.h"
#include "platform/runtime.h"
#include "model/script/script_line.h"

namespace qz {
namespace {

// Takes the text apart as a calculation, once. Out of line: inlined, its list
// of pieces made every calculation's caller save and restore six registers.
[[gnu::noinline, gnu::cold]] void TakeCalculation(const PreparedSubstitution& prepared) {
  prepared.calculationTaken = true;
  // A reference around prepared ones is taken as one slot when a reader reads
  // it (a call, a stack read by position); the text after the last prepared "]"
  // is the last piece, and is not taken when it holds a bracket.
  const std::vector<PreparedEnclosing>& calls = prepared.enclosings;
  if (!prepared.allPrepared || std::any_of(calls.begin(), calls.end(),
                  [](const PreparedEnclosing& call) { return !call.reader; })) {
    return;
  }
  std::vector<std::string_view> pieces;
  const std::string_view escaped = prepared.escaped;
  const std::vector<PreparedReference>& references = prepared.references;
  size_t from = 0;
  auto call = calls.begin();
  for (size_t index = 0; index < references.size();) {
    if (call != calls.end() && call->firstInside == index) {
      pieces.push_back(escaped.substr(from, call->open - from));
      from = call->close + 1;
      index = call->end;
      ++call;
      continue;
    }
    const PreparedReference& ref = references[index++];
    pieces.push_back(escaped.substr(from, ref.open - from));
    from = ref.close + 1;
  }
  pieces.push_back(escaped.substr(from));
  prepared.calculation = PreparedExpression::Take(pieces);
}

const std::optional<PreparedExpression>& CalculationOf(const PreparedSubstitution& prepared) {
  if (!prepared.calculationTaken) TakeCalculation(prepared);
  return prepared.calculation;
}

// Apart from its caller (see PreparedValue).
[[gnu::noinline]] double EvaluatedFromValues(const PreparedSubstitution& prepared) {
  const std::optional<PreparedExpression>& calculation = CalculationOf(prepared);
  if (!calculation) return PreparedExpression::kNothing;
  return CalculatedFromPlainReferences(prepared, *calculation);
}

// CalcPreparedDirectly's value, PreparedExpression::kNothing for nothing.
double PreparedValue(const PreparedText& text) {
  const auto& prepared = static_cast<const PreparedSubstitution&>(text);
  // Only a text without references can be known. Each way ends in its own
  // return: a result merged from both went through memory on every pass.
  if (!prepared.opens) {
    if (const double known = KnownCalculation(text); !PreparedExpression::IsNothing(known)) {
      return known;
    }
  }
  // A text taken apart before goes straight to its steps: a condition or an
  // assignment read on every call of a function saves a frame.
  if (prepared.calculationTaken && prepared.calculation) {
    return CalculatedFromPlainReferences(prepared, *prepared.calculation);
  }
  return EvaluatedFromValues(prepared);
}

// A calculation around a call: the call runs once, whichever way the value
// is had.
[[gnu::noinline]] double CalcAroundCall(const clScriptLine& line, int32_t index,
                                        const PreparedSubstitution& prepared) {
  const std::shared_ptr<const PreparedText>& shared = line.SharedPreparedOption(index);
  if (shared.get() != &prepared) return CalcExpr(line.ExpandedOption(index));
  double number = 0;
  std::string expansion;
  switch (CalculatedAroundCall(shared, *prepared.calculation, number, expansion)) {
    case CallCalculation::kCalculated:
      return number;
    case CallCalculation::kExpanded:
      return CalcExpr(expansion);
    case CallCalculation::kNotTaken:
      break;
  }
  return CalcExpr(line.ExpandedOption(index));
}

}  // namespace

std::optional<double> CalcPreparedDirectly(const PreparedText& text) {
  const double value = PreparedValue(text);
  if (PreparedExpression::IsNothing(value)) return std::nullopt;
  return value;
}

double CalcPreparedValue(const PreparedText& text) { return PreparedValue(text); }

double KnownCalculation(const PreparedText& text) { return KnownCalculationInline(text); }

double CalcOptionDirectly(const PreparedText& text) {
  // A text that is not complete is read around its call (CalcOption).
  if (!static_cast<const PreparedSubstitution&>(text).complete) return PreparedExpression::kNothing;
  return PreparedValue(text);
}

double CalcOption(const clScriptLine& line, int32_t index) {
  if (const PreparedText* text = line.PreparedOption(index)) return CalcOption(line, index, *text);
  return CalcExpr(line.ExpandedOption(index));
}

double CalcOption(const clScriptLine& line, int32_t index, const PreparedText& text) {
  // A calculation around a call is never had from the variables alone.
  const auto& prepared = static_cast<const PreparedSubstitution&>(text);
  if (!prepared.complete && CalculationOf(prepared)) return CalcAroundCall(line, index, prepared);
  const double value = PreparedValue(text);
  if (!PreparedExpression::IsNothing(value)) return value;
  return CalcExpr(line.ExpandedOption(index));
}

}  // namespace qz
