// Start to exit of the program on a one-line script that ends at once (Qt's
// offscreen platform, as on a server), beside an empty tclsh run measured in the
// same run. The program is the built one, with the example's and the tests'
// object plug-ins in its "plugins" folder: their metadata is read, nothing of
// them loaded. Goal: within 2 times the empty tclsh run. Beside them the floors: a
// program that links the Qt libraries the run time links and ends at once, the
// same making its application object first, and one on Qt Core alone. Each is
// run in repetitions that take turns with the others' (random interleaving),
// and compared by the median repetition: starts this short follow the machine's
// load closely, and runs side by side see the same load.
#include <benchmark/benchmark.h>

#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <fstream>
#include <vector>

#include "support/comparison_reporter.h"
#include "support/tcl_peer.h"

namespace {

QProcessEnvironment Offscreen() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("DISPLAY");
  environment.remove("WAYLAND_DISPLAY");
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  return environment;
}

QString WriteFile(const QTemporaryDir& folder, const char* name, const std::string& text) {
  const QString path = folder.filePath(name);
  std::ofstream(path.toStdString(), std::ios::binary) << text;
  return path;
}

void BM_OneLineScript(benchmark::State& state) {
  QTemporaryDir folder;
  // The header, then the end command.
  const QString script = WriteFile(folder, "ende.QZ4", "^Bench\r\nV81\r\n5\t0\t\tC\r\n");
  const QString program = QUAZOR_BINARY;
  QProcessEnvironment environment = Offscreen();
  environment.insert("QUAZOR_DIALOG_LOG", folder.filePath("dialogs.log"));
  bench::RunWholeProcess(state, program, {script}, environment);
}
BENCHMARK(BM_OneLineScript)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(12)->UseManualTime();

void BM_EmptyTclsh(benchmark::State& state) {
  const QString tclsh = bench::TclShell();
  QTemporaryDir folder;
  if (tclsh.isEmpty()) {
    state.SkipWithError("tclsh not found: no comparison");
    for (auto _ : state) {
    }
    return;
  }
  bench::RunWholeProcess(state, tclsh, {WriteFile(folder, "leer.tcl", "")}, Offscreen());
}
BENCHMARK(BM_EmptyTclsh)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(12)->UseManualTime();

void RunFloor(benchmark::State& state, const char* program, QStringList arguments) {
  bench::RunWholeProcess(state, program, arguments, Offscreen());
}

void BM_QtWidgetsLinked(benchmark::State& state) { RunFloor(state, QT_WIDGETS_FLOOR, {}); }
BENCHMARK(BM_QtWidgetsLinked)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(12)->UseManualTime();

void BM_QtWidgetsApplication(benchmark::State& state) {
  RunFloor(state, QT_WIDGETS_FLOOR, {"app"});
}
BENCHMARK(BM_QtWidgetsApplication)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(12)->UseManualTime();

void BM_QtCoreApplication(benchmark::State& state) { RunFloor(state, QT_CORE_FLOOR, {"app"}); }
BENCHMARK(BM_QtCoreApplication)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(12)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> arguments(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave);
  int count = static_cast<int>(arguments.size());
  return bench::RunWithComparisons(
      count, arguments.data(),
      {{"one-line script", "BM_OneLineScript", "BM_EmptyTclsh", "empty tclsh run"},
       {"Qt Widgets linked, nothing run", "BM_QtWidgetsLinked", "BM_EmptyTclsh", "empty tclsh run"},
       {"Qt Widgets application", "BM_QtWidgetsApplication", "BM_EmptyTclsh", "empty tclsh run"},
       {"Qt Core application", "BM_QtCoreApplication", "BM_EmptyTclsh", "empty tclsh run"}});
}
