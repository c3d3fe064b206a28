// Script functions: a counting loop of 100,000 passes whose body assigns
// [Qz.FUNKTION.Eins [i]] to a variable, with the one-line function
// FUNKTION.Eins(x) returning its argument, run by the real run loop with the real
// commands, in function calls per second (goal: over 200,000). The argument gives
// how many other labels the script holds besides, since finding the function
// compares its name with the labels.
#include <benchmark/benchmark.h>

#include <string>

#include "core/run/run_loop.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "platform/runtime.h"
#include "program/register_all.h"

namespace {

constexpr int kCalls = 100000;

qz::clScriptLine& AddLine(int32_t command, const std::string& mainPara = {}) {
  qz::clScriptLine& line = qz::CurrentScript().AddLine();
  line.Command = command;
  if (!mainPara.empty()) line.SetOption(" ", mainPara);
  return line;
}

// The loop, a return that ends the nested run it runs in, other labels, and the
// function.
void BuildScript(int64_t otherLabels) {
  qz::clScriptLine& start = AddLine(qz::kLoopStartCommand);
  start.SetOption("Z", "i");
  start.SetOption("S", "1");
  start.SetOption("E", std::to_string(kCalls));
  qz::clScriptLine& body = AddLine(qz::kAssignCommand, "[Qz.FUNKTION.Eins [i]]");
  body.SetOption("=", "x");
  AddLine(qz::kLoopEndCommand);
  AddLine(qz::kReturnCommand);
  for (int64_t n = 1; n <= otherLabels; ++n) {
    AddLine(qz::kLabelCommand, "Marke" + std::to_string(n));
    AddLine(qz::kReturnCommand);
  }
  AddLine(qz::kLabelCommand, "FUNKTION.Eins(x)");
  AddLine(qz::kReturnCommand).SetOption("A", "[x]");
}

void BM_FunctionCalls(benchmark::State& state) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  BuildScript(state.range(0));
  // As in a started run: functions run only then.
  qz::Run().gRunning = true;
  qz::Run().gMainState.Mode = qz::runmode::kMain;
  for (auto _ : state) {
    int32_t start = 1;
    int16_t mode = qz::runmode::kContextLabel;
    qz::RunScript(start, mode);
  }
  if (qz::CurrentScript().Variables->GetVar("x") != std::to_string(kCalls)) {
    state.SkipWithError("the functions did not return their arguments");
  }
  state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCalls,
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FunctionCalls)
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
