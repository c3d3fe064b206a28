// Evaluations per second of typical expression texts: every number a script gives
// goes through CalcExpr, so its speed bounds the run loop's.
#include <benchmark/benchmark.h>

#include <QLocale>
#include <cstdint>
#include <string>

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

// A sum of n terms, "1+1+...+1": a chain of one operator is worked out from the
// left in one pass, so the time grows with the length of the text alone.
void LongSum(benchmark::State& state) {
  qz::SetDefaultLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  std::string sum = "1";
  for (int64_t i = 1; i < state.range(0); ++i) sum += "+1";
  for (auto _ : state) benchmark::DoNotOptimize(qz::CalcExpr(sum));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(LongSum)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
