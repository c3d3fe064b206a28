// Label lookup by name: an exact hit should cost the same for 100 or 30,000
// labels (one keyed lookup); a miss with a pattern label present walks all labels.
#include <benchmark/benchmark.h>

#include <string>

#include "model/script/script_context.h"

namespace {

// A script of n label lines "Marke1".."Marken", plus optionally one pattern label
// first, so that every miss runs the pattern pass.
void FillLabels(qz::clScriptContext& context, int64_t count, bool withPattern) {
  if (withPattern) {
    qz::clScriptLine& line = context.AddLine();
    line.Command = qz::kLabelCommand;
    line.SetOption(" ", "Anzeige_Element_*_Klick");
  }
  for (int64_t i = 1; i <= count; ++i) {
    qz::clScriptLine& line = context.AddLine();
    line.Command = qz::kLabelCommand;
    line.SetOption(" ", "Marke" + std::to_string(i));
  }
  context.InitializeLabels(true);
}

void BM_ExactHit(benchmark::State& state) {
  qz::clScriptContext context;
  FillLabels(context, state.range(0), true);
  const std::string names[] = {"marke1", "MARKE" + std::to_string(state.range(0) / 2),
                               "Marke" + std::to_string(state.range(0))};
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(context.GetLabelIndex(names[next]));
    next = (next + 1) % std::size(names);
  }
}
BENCHMARK(BM_ExactHit)->Arg(100)->Arg(1000)->Arg(10000)->Arg(30000);

void BM_MissWithPatternLabel(benchmark::State& state) {
  qz::clScriptContext context;
  FillLabels(context, state.range(0), true);
  for (auto _ : state) benchmark::DoNotOptimize(context.GetLabelIndex("Nirgends"));
}
BENCHMARK(BM_MissWithPatternLabel)->Arg(100)->Arg(1000)->Arg(10000)->Arg(30000);

}  // namespace

BENCHMARK_MAIN();
