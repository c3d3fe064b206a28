// 1,000 function-call lines (command 53) in a counting loop, each running a
// one-statement JScript that doubles a script variable, against the peer:
// 1,000 calls of a script label that does the same, run by the real run loop.
// A fresh engine per call is the cost to see (goal: under 2 ms a call).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <string>

#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "support/built_script.h"

namespace {

constexpr int kCalls = 1000;

void CountCalls(benchmark::State& state) {
  state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCalls,
                                                 benchmark::Counter::kIsRate);
}

void RunLoop(benchmark::State& state, const char* doubled) {
  qz::Run().gRunning = true;
  qz::Run().gMainState.Mode = qz::runmode::kMain;
  for (auto _ : state) bench::RunBuiltScript();
  if (qz::CurrentScript().Variables->GetVar("r") != doubled) {
    state.SkipWithError("the variable was not doubled");
  }
  CountCalls(state);
}

void BM_JScriptLines(benchmark::State& state) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  bench::AddCountingLoop(kCalls);
  bench::AddLine(qz::kFunctionCallCommand,
                 {{" ", ""}, {"J", ""}, {"\xAF", "Var(\"r\", Var(\"i\") * 2)"}});
  bench::AddLine(qz::kLoopEndCommand);
  bench::AddLine(qz::kReturnCommand);
  RunLoop(state, "2000");
}
BENCHMARK(BM_JScriptLines)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LabelCallsDoingTheSame(benchmark::State& state) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  bench::AddCountingLoop(kCalls);
  bench::AddLine(qz::kCallCommand, {{" ", "Doppelt"}});
  bench::AddLine(qz::kLoopEndCommand);
  bench::AddLine(qz::kReturnCommand);
  bench::AddLine(qz::kLabelCommand, {{" ", "Doppelt"}});
  bench::AddLine(qz::kAssignCommand, {{" ", "[i] * 2"}, {"=", "r"}, {"C", ""}});
  bench::AddLine(qz::kReturnCommand);
  RunLoop(state, "2000");
}
BENCHMARK(BM_LabelCallsDoingTheSame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The JavaScript engine wants the application object.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
