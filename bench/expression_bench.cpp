// Evaluations per second of typical expression texts: every number a script gives
// goes through CalcExpr, so its speed bounds the run loop's.
#include <benchmark/benchmark.h>

#include <QLocale>

#include "core/expressions/expression.h"
#include "platform/text/number.h"

namespace {

void Evaluate(benchmark::State& state, const char* expression) {
  qz::SetDefaultLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  for (auto _ : state) benchmark::DoNotOptimize(qz::CalcExpr(expression));
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(expression);
}

// The smallest text with a group and an operator.
BENCHMARK_CAPTURE(Evaluate, Group, "(5+3)*2");
// A text as the substitution leaves it: a window width put into a layout formula.
BENCHMARK_CAPTURE(Evaluate, SubstitutedText, "(640 - 2*15)/2 + 10");
// Lengths with a unit and a comparison of substituted texts.
BENCHMARK_CAPTURE(Evaluate, Unit, "120+35mm");
BENCHMARK_CAPTURE(Evaluate, QuotedComparison, "\"Anna\"=\"Anna\"");
BENCHMARK_CAPTURE(Evaluate, Number, "1234.5");

}  // namespace

BENCHMARK_MAIN();
