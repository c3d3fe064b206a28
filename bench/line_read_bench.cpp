// Reading a file line by line with the file-read command and option N, 10,000
// and 100,000 lines of "Zeile<n>" CR LF, run by the real run loop in a counting
// loop, beside a Tcl gets loop inside a proc over the same file measured in the
// same run. Goal: with the end test of each pass ([Qz.DATEI.ENDE]=0, as a read
// loop asks it), within 1.5 times the proc, and ten times the lines cost about
// ten times as much.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "support/built_script.h"
#include "support/comparison_reporter.h"
#include "support/tcl_peer.h"
#include "system/file_read/read_file_cmd.h"

namespace {

std::string WriteLines(const QTemporaryDir& folder, int64_t count) {
  const std::string path = folder.filePath("zeilen.txt").toStdString();
  std::ofstream file(path, std::ios::binary);
  for (int64_t n = 1; n <= count; ++n) file << "Zeile" << n << "\r\n";
  return path;
}

void BM_ScriptLineReads(benchmark::State& state, int64_t lines, bool endTest) {
  QTemporaryDir folder;
  const std::string path = WriteLines(folder, lines);
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  bench::AddCountingLoop(lines);
  bench::AddLine(qz::kReadFileCommand, {{" ", path}, {"=", "z"}, {"N", ""}});
  if (endTest) {
    bench::AddLine(qz::kIfCommand, {{" ", "[Qz.DATEI.ENDE]=0"}});
    bench::AddLine(qz::kEndIfCommand);
  }
  bench::AddLine(qz::kLoopEndCommand);
  bench::AddLine(qz::kReturnCommand);
  for (auto _ : state) {
    qz::FileReadState().Reset();  // each run reads the file from its start
    bench::RunBuiltScript();
  }
  if (qz::CurrentScript().Variables->GetVar("z") != "Zeile" + std::to_string(lines)) {
    state.SkipWithError("the reads did not reach the last line");
  }
}
BENCHMARK_CAPTURE(BM_ScriptLineReads, 10000, 10000, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ScriptLineReads, 100000, 100000, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ScriptLineReads, with_end_test_100000, 100000, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ScriptLineReads, with_end_test_1000000, 1000000, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

void BM_TclLineReads(benchmark::State& state, int64_t lines) {
  QTemporaryDir folder;
  const std::string path = WriteLines(folder, lines);
  // Inside a proc, as Tcl's compiled form runs it.
  bench::RunTimedTcl(state,
                     "proc lines {path} {\n  set f [open $path]\n"
                     "  while {[gets $f z] >= 0} {}\n  close $f\n}\n"
                     "set s [clock microseconds]\nlines {" +
                         path + "}\nputs [expr {[clock microseconds] - $s}]\n");
}
BENCHMARK_CAPTURE(BM_TclLineReads, 10000, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_TclLineReads, 100000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_TclLineReads, 1000000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithComparisons(
      argc, argv,
      {{"10,000 line reads", "BM_ScriptLineReads/10000", "BM_TclLineReads/10000",
        "tclsh gets loop"},
       {"100,000 line reads", "BM_ScriptLineReads/100000", "BM_TclLineReads/100000",
        "tclsh gets loop"},
       {"100,000 line reads with the end test", "BM_ScriptLineReads/with_end_test_100000",
        "BM_TclLineReads/100000", "tclsh gets loop"},
       {"1,000,000 line reads with the end test", "BM_ScriptLineReads/with_end_test_1000000",
        "BM_TclLineReads/1000000", "tclsh gets loop"}});
}
