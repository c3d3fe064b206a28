// Appending "abcdefgh" CR LF to a variable with the assignment's option A in a
// counting loop, 100,000 and 1,000,000 times (1 MB and 10 MB of text), run by the
// real run loop, beside Tcl's append in the same loop measured in the same run.
// Appending costs linear time: ten times the appends cost about ten times as
// much. Goal: within 3 times Tcl's append.
#include <benchmark/benchmark.h>

#include <string>

#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "support/built_script.h"
#include "support/comparison_reporter.h"
#include "support/tcl_peer.h"

namespace {

constexpr const char* kPiece = "abcdefgh";

void BM_ScriptAppends(benchmark::State& state, int64_t appends) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  bench::AddLine(qz::kAssignCommand, {{"=", "t"}});
  bench::AddCountingLoop(appends);
  bench::AddLine(qz::kAssignCommand, {{" ", std::string(kPiece) + "^M"}, {"=", "t"}, {"A", ""}});
  bench::AddLine(qz::kLoopEndCommand);
  bench::AddLine(qz::kReturnCommand);
  for (auto _ : state) bench::RunBuiltScript();
  if (qz::CurrentScript().Variables->GetVar("t").size() != static_cast<size_t>(appends) * 10) {
    state.SkipWithError("the appends did not make the whole text");
  }
}
BENCHMARK_CAPTURE(BM_ScriptAppends, 100000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ScriptAppends, 1000000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

void BM_TclAppends(benchmark::State& state, int64_t appends) {
  bench::RunTimedTcl(state,
                     "set t {}\nset s [clock microseconds]\n"
                     "for {set i 1} {$i <= " +
                         std::to_string(appends) + "} {incr i} {append t \"" + kPiece +
                         "\\r\\n\"}\n"
                         "puts [expr {[clock microseconds] - $s}]\n");
}
BENCHMARK_CAPTURE(BM_TclAppends, 100000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_TclAppends, 1000000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithComparisons(
      argc, argv,
      {{"100,000 appends", "BM_ScriptAppends/100000", "BM_TclAppends/100000", "tclsh append"},
       {"1,000,000 appends", "BM_ScriptAppends/1000000", "BM_TclAppends/1000000", "tclsh append"},
       // Linear: 100,000 appends about ten times as fast as 1,000,000.
       {"100,000 appends", "BM_ScriptAppends/100000", "BM_ScriptAppends/1000000",
        "1,000,000 appends"}});
}
