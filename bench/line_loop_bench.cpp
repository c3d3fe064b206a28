// A loop over the lines of a text (loop start with X7 and P[t]) that counts the
// lines, over 10,000 and 100,000 lines of "abcdefgh" CR LF (100 KB and 1 MB),
// run by the real run loop, beside Tcl's split and foreach over the same lines
// measured in the same run. The loop costs linear time in the text: ten times
// the text costs about ten times as much. Goal: within 3 times split + foreach.
#include <benchmark/benchmark.h>

#include <string>

#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "support/built_script.h"
#include "support/comparison_reporter.h"
#include "support/tcl_peer.h"

namespace {

std::string Lines(int64_t count) {
  std::string text;
  text.reserve(static_cast<size_t>(count) * 10);
  for (int64_t i = 0; i < count; ++i) text += "abcdefgh\r\n";
  return text;
}

void BM_ScriptLineLoop(benchmark::State& state, int64_t lines) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  qz::CurrentScript().Variables->SetVar("t", Lines(lines));
  bench::AddLine(qz::kAssignCommand, {{" ", "0"}, {"=", "n"}});
  bench::AddLine(qz::kLoopStartCommand, {{"Z", "z"}, {"X", "7"}, {"P", "[t]"}});
  bench::AddLine(qz::kAssignCommand, {{" ", "1"}, {"=", "n"}, {"D", ""}});
  bench::AddLine(qz::kLoopEndCommand);
  bench::AddLine(qz::kReturnCommand);
  for (auto _ : state) bench::RunBuiltScript();
  if (qz::CurrentScript().Variables->GetVar("n") != std::to_string(lines)) {
    state.SkipWithError("the loop did not visit every line");
  }
}
BENCHMARK_CAPTURE(BM_ScriptLineLoop, 100KB, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ScriptLineLoop, 1MB, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

// The text is made before the clock starts, with LF alone: Tcl's own line form.
void BM_TclLineLoop(benchmark::State& state, int64_t lines) {
  bench::RunTimedTcl(state, "set t [string repeat \"abcdefgh\\n\" " + std::to_string(lines) +
                                "]\nset s [clock microseconds]\n"
                                "set n 0\nforeach z [split $t \"\\n\"] {incr n}\n"
                                "puts [expr {[clock microseconds] - $s}]\n");
}
BENCHMARK_CAPTURE(BM_TclLineLoop, 100KB, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_TclLineLoop, 1MB, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithComparisons(argc, argv,
                                   {{"line loop over 100 KB", "BM_ScriptLineLoop/100KB",
                                     "BM_TclLineLoop/100KB", "tclsh split + foreach"},
                                    {"line loop over 1 MB", "BM_ScriptLineLoop/1MB",
                                     "BM_TclLineLoop/1MB", "tclsh split + foreach"},
                                    // Linear: 100 KB about ten times as fast as 1 MB.
                                    {"line loop over 100 KB", "BM_ScriptLineLoop/100KB",
                                     "BM_ScriptLineLoop/1MB", "line loop over 1 MB"}});
}
