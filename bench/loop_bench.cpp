// A counting loop of 1,000,000 passes whose body assigns [i]+1 to a variable,
// run by the real run loop with the real commands, in script lines per second
// (goal: over 1,000,000), beside the same loop in tclsh measured in the same run.
// The last line gives how many times faster than tclsh the script ran; without
// tclsh that comparison is skipped.
#include <benchmark/benchmark.h>

#include <string>

#include "commands/flow/control_flow.h"
#include "commands/loops/loops.h"
#include "commands/variables/assign_cmd.h"
#include "core/run/run_loop.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "support/comparison_reporter.h"
#include "support/tcl_peer.h"

namespace {

constexpr int kPasses = 1000000;
constexpr int kLinesPerPass = 3;  // loop start, assignment, loop end
constexpr const char* kQuazorName = "BM_ScriptCountingLoop";
constexpr const char* kTclName = "BM_TclCountingLoop";

const char* const kTclLoop =
    "set t [clock microseconds]\n"
    "for {set i 1} {$i <= 1000000} {incr i} {set x [expr {$i + 1}]}\n"
    "puts [expr {[clock microseconds] - $t}]\n";

qz::clScriptLine& AddLine(int32_t command) {
  qz::clScriptLine& line = qz::CurrentScript().AddLine();
  line.Command = command;
  return line;
}

// The loop, then a return that ends the nested run it runs in.
void BuildScript() {
  qz::clScriptLine& start = AddLine(qz::kLoopStartCommand);
  start.SetOption("Z", "i");
  start.SetOption("S", "1");
  start.SetOption("E", std::to_string(kPasses));
  qz::clScriptLine& body = AddLine(qz::kAssignCommand);
  body.SetOption(" ", "[i]+1");
  body.SetOption("=", "x");
  body.SetOption("C");
  AddLine(qz::kLoopEndCommand);
  AddLine(qz::kReturnCommand);
}

void BM_ScriptCountingLoop(benchmark::State& state) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  BuildScript();
  for (auto _ : state) {
    int32_t start = 1;
    int16_t mode = qz::runmode::kContextLabel;
    qz::RunScript(start, mode);
  }
  if (qz::CurrentScript().Variables->GetVar("x") != std::to_string(kPasses + 1)) {
    state.SkipWithError("the loop did not run to its end");
  }
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kLinesPerPass * kPasses,
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScriptCountingLoop)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_TclCountingLoop(benchmark::State& state) {
  bench::RunTimedTcl(state, kTclLoop);
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kLinesPerPass * kPasses,
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TclCountingLoop)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithComparisons(argc, argv, {{"script loop", kQuazorName, kTclName, "tclsh"}});
}
