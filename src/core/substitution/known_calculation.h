#pragma once
// KnownCalculation (prepared_calculation.h) inline, for a loop's bound read on
// every pass: the call and its checks cost as much as the rest of the loop end.
#include "core/expressions/prepared_expression.h"
#include "core/substitution/prepared_text.h"
#include "core/substitution/substitution_state.h"
#include "platform/runtime.h"

namespace qz {

// A text without references reads no variable: what it gave it gives again;
// PreparedExpression::kNothing for any other text, or one not worked out yet.
[[gnu::always_inline]] inline double KnownCalculationInline(const PreparedText& text) {
  const auto& prepared = static_cast<const PreparedSubstitution&>(text);
  if (prepared.opens || !prepared.calculation || CurrentState<SubstitutionState>().standIn) {
    return PreparedExpression::kNothing;
  }
  return prepared.calculation->KnownValue();
}

}  // namespace qz
