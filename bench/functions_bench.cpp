// Script functions and label calls: a counting loop of 100,000 passes whose body
// assigns [Qz.FUNKTION.Eins [i]] to a variable, with the one-line function
// FUNKTION.Eins(x) returning its argument (or FUNKTION.Quadrat(x) returning the
// calculation [x]*[x]), and one whose body calls a label that
// returns at once, run by the real run loop with the real commands, in calls per
// second (goal: over 200,000 function calls), beside Tcl procs called in the same
// loop measured in the same run (goal: function calls within 2 times). The
// function calls run among 0, 100 or 1,000 other labels, since finding the
// function compares its name with the labels.
#include <benchmark/benchmark.h>

#include <string>

#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "support/built_script.h"
#include "support/comparison_reporter.h"
#include "support/tcl_peer.h"

namespace {

constexpr int kCalls = 100000;

// The loop around the body, a return that ends the nested run it runs in, and
// other labels.
void BuildLoop(int64_t otherLabels, int32_t command,
               std::initializer_list<std::pair<const char*, std::string>> body) {
  bench::AddCountingLoop(kCalls);
  bench::AddLine(command, body);
  bench::AddLine(qz::kLoopEndCommand);
  bench::AddLine(qz::kReturnCommand);
  for (int64_t n = 1; n <= otherLabels; ++n) {
    bench::AddLine(qz::kLabelCommand, {{" ", "Marke" + std::to_string(n)}});
    bench::AddLine(qz::kReturnCommand);
  }
}

void CountCalls(benchmark::State& state) {
  state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCalls,
                                                 benchmark::Counter::kIsRate);
}

using Options = std::initializer_list<std::pair<const char*, std::string>>;

// Calls of the function `name` (one parameter x, one return line) in the loop;
// x ends with `last`, the result of the last call.
void MeasureFunctionCalls(benchmark::State& state, int64_t otherLabels, const std::string& name,
                          Options returnLine, const std::string& last) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  BuildLoop(otherLabels, qz::kAssignCommand, {{" ", "[Qz.FUNKTION." + name + " [i]]"}, {"=", "x"}});
  bench::AddLine(qz::kLabelCommand, {{" ", "FUNKTION." + name + "(x)"}});
  bench::AddLine(qz::kReturnCommand, returnLine);
  // As in a started run: functions run only then.
  qz::Run().gRunning = true;
  qz::Run().gMainState.Mode = qz::runmode::kMain;
  for (auto _ : state) bench::RunBuiltScript();
  if (qz::CurrentScript().Variables->GetVar("x") != last) {
    state.SkipWithError("the functions did not return their results");
  }
  CountCalls(state);
}

void BM_FunctionCalls(benchmark::State& state, int64_t otherLabels) {
  MeasureFunctionCalls(state, otherLabels, "Eins", {{"A", "[x]"}}, std::to_string(kCalls));
}
BENCHMARK_CAPTURE(BM_FunctionCalls, 0, 0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_FunctionCalls, 100, 100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_FunctionCalls, 1000, 1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// The return value calculated (option B) from the parameter.
void BM_CalculatedReturns(benchmark::State& state) {
  MeasureFunctionCalls(state, 0, "Quadrat", {{"A", "[x]*[x]"}, {"B", ""}},
                       std::to_string(int64_t{kCalls} * kCalls));
}
BENCHMARK(BM_CalculatedReturns)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_LabelCalls(benchmark::State& state) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  BuildLoop(0, qz::kCallCommand, {{" ", "Marke"}});
  bench::AddLine(qz::kLabelCommand, {{" ", "Marke"}});
  bench::AddLine(qz::kAssignCommand, {{" ", "[i]"}, {"=", "x"}});
  bench::AddLine(qz::kReturnCommand);
  qz::Run().gRunning = true;
  qz::Run().gMainState.Mode = qz::runmode::kMain;
  for (auto _ : state) bench::RunBuiltScript();
  if (qz::CurrentScript().Variables->GetVar("x") != std::to_string(kCalls)) {
    state.SkipWithError("the label did not run for every call");
  }
  CountCalls(state);
}
BENCHMARK(BM_LabelCalls)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void TclCalls(benchmark::State& state, const std::string& proc, const std::string& body) {
  bench::RunTimedTcl(
      state, proc + "\nset s [clock microseconds]\nfor {set i 1} {$i <= " + std::to_string(kCalls) +
                 "} {incr i} {" + body + "}\nputs [expr {[clock microseconds] - $s}]\n");
  CountCalls(state);
}

void BM_TclProcCalls(benchmark::State& state) {
  TclCalls(state, "proc eins {x} {return $x}", "set x [eins $i]");
}
BENCHMARK(BM_TclProcCalls)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_TclProcCalculatedReturns(benchmark::State& state) {
  TclCalls(state, "proc quadrat {x} {return [expr {$x * $x}]}", "set x [quadrat $i]");
}
BENCHMARK(BM_TclProcCalculatedReturns)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

// The label's body assigns the loop counter; the proc does the same with the
// loop's own variables.
void BM_TclProcCallsWithoutArguments(benchmark::State& state) {
  TclCalls(state, "proc marke {} {global x i; set x $i}", "marke");
}
BENCHMARK(BM_TclProcCallsWithoutArguments)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithComparisons(
      argc, argv,
      {{"function calls", "BM_FunctionCalls/0", "BM_TclProcCalls", "tclsh proc"},
       {"calculated returns", "BM_CalculatedReturns", "BM_TclProcCalculatedReturns", "tclsh proc"},
       {"label calls", "BM_LabelCalls", "BM_TclProcCallsWithoutArguments", "tclsh proc"}});
}
