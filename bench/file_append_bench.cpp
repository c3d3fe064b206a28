// Appending a line to a file with the file-write command and option A, one
// command a pass of a counting loop run by the real run loop, 100,000 and
// 1,000,000 times, beside Tcl doing the same inside a proc (open the file for
// appending, puts the line, close it, as the command opens and closes the file
// on every append) measured in the same run. The folder's turn is taken for
// every append, as a program takes it. Ten times the appends cost about ten
// times as much; goal: within 1.5 times the proc.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "support/built_script.h"
#include "support/comparison_reporter.h"
#include "support/tcl_peer.h"

namespace {

constexpr const char* kLine = "Eine Zeile Text ";

void BM_ScriptFileAppends(benchmark::State& state, int64_t appends) {
  QTemporaryDir folder;
  const std::string path = folder.filePath("angehaengt.txt").toStdString();
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  bench::AddCountingLoop(appends);
  bench::AddLine(qz::kWriteFileCommand,
                 {{" ", qz::ToScriptPath(path)}, {"\xAE", std::string(kLine) + "[i]"}, {"A", ""}});
  bench::AddLine(qz::kLoopEndCommand);
  bench::AddLine(qz::kReturnCommand);
  for (auto _ : state) {
    state.PauseTiming();
    unlink(path.c_str());
    state.ResumeTiming();
    bench::RunBuiltScript();
  }
  // "Eine Zeile Text " and the number, CR LF: the lines of all the numbers.
  uintmax_t expected = 0;
  for (int64_t digits = 1, from = 1; from <= appends; ++digits, from *= 10) {
    const int64_t to = std::min(appends, from * 10 - 1);
    expected += static_cast<uintmax_t>(to - from + 1) * (std::string(kLine).size() + digits + 2);
  }
  std::error_code error;
  if (std::filesystem::file_size(path, error) != expected) {
    state.SkipWithError("the file does not hold every appended line");
  }
}
BENCHMARK_CAPTURE(BM_ScriptFileAppends, 100000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ScriptFileAppends, 1000000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

void BM_TclFileAppends(benchmark::State& state, int64_t appends) {
  QTemporaryDir folder;
  const std::string path = folder.filePath("angehaengt.txt").toStdString();
  bench::RunTimedTcl(state,
                     "proc appends {path} {\n"
                     "  for {set i 1} {$i <= " +
                         std::to_string(appends) +
                         "} {incr i} {\n"
                         "    set f [open $path a]\n"
                         "    puts -nonewline $f \"" +
                         kLine +
                         "$i\\r\\n\"\n"
                         "    close $f\n"
                         "  }\n"
                         "}\n"
                         "set s [clock microseconds]\n"
                         "appends {" +
                         path +
                         "}\n"
                         "puts [expr {[clock microseconds] - $s}]\n");
}
BENCHMARK_CAPTURE(BM_TclFileAppends, 100000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_TclFileAppends, 1000000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithComparisons(argc, argv,
                                   {{"100,000 file appends", "BM_ScriptFileAppends/100000",
                                     "BM_TclFileAppends/100000", "tclsh proc appending"},
                                    {"1,000,000 file appends", "BM_ScriptFileAppends/1000000",
                                     "BM_TclFileAppends/1000000", "tclsh proc appending"},
                                    // Linear: 100,000 appends about ten times as fast as 1,000,000.
                                    {"100,000 file appends", "BM_ScriptFileAppends/100000",
                                     "BM_ScriptFileAppends/1000000", "1,000,000 file appends"}});
}
