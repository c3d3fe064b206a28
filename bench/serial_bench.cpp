// The serialised form of a variable context of 10,000 variables, written and read
// back into a context, and the same for an array of 10,000 entries. Goal: each
// direction under 10 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "model/variables/array_variable.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"

namespace {

constexpr int kVariables = 10000;

// Names and values of a few dozen characters, some with line breaks.
void Fill(qz::clVarContext& context) {
  for (int i = 0; i < kVariables; ++i) {
    context.SetVar("Variable_" + std::to_string(i),
                   "Wert " + std::to_string(i) + "\r\nzweite Zeile mit etwas Text", true);
  }
}

void BM_ContextWrite(benchmark::State& state) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::clVarContext context;
  Fill(context);
  for (auto _ : state) benchmark::DoNotOptimize(context.Serialized());
}
BENCHMARK(BM_ContextWrite)->Unit(benchmark::kMillisecond);

void BM_ContextRead(benchmark::State& state) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::clVarContext source;
  Fill(source);
  const std::string text = source.Serialized();
  qz::clVarContext target;
  for (auto _ : state) target.Serialized(text);
  if (target.GetVar("Variable_9999").empty()) state.SkipWithError("not read");
}
BENCHMARK(BM_ContextRead)->Unit(benchmark::kMillisecond);

void BM_ArrayRoundTrip(benchmark::State& state) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::clVarContext source;
  Fill(source);
  const std::string text = source.Serialized();
  qz::clVariablen array;
  for (auto _ : state) {
    array.Serialized(text);
    benchmark::DoNotOptimize(array.Serialized());
  }
  if (array.GetValue("Variable_9999").empty()) state.SkipWithError("not read");
}
BENCHMARK(BM_ArrayRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
