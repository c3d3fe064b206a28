// The element command making 1,000 buttons on one script window, one command
// line each (target: under 200 ms for the 1,000), and closing the window again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>
#include <vector>

#include "core/run/install_interpreter_hooks.h"
#include "core/views/view_registry.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "platform/runtime.h"
#include "support/offscreen_main.h"
#include "window_commands/element_cmd/element_cmd.h"
#include "window_commands/register_window_commands.h"
#include "windows/register_windows.h"
#include "windows/view/f_view.h"

namespace {

// "38 TAB 0 TAB TAB I<id> TAB  <caption> TAB X.. TAB Y.. TAB W.. TAB H..".
std::vector<qz::clScriptLine> ButtonLines(int64_t count) {
  std::vector<qz::clScriptLine> lines(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) {
    const std::string n = std::to_string(i + 1);
    lines[static_cast<size_t>(i)].Serialized("38\t0\t\tIK" + n + "\t Knopf " + n + "\tX" +
                                             std::to_string(i % 20 * 5) + "\tY" +
                                             std::to_string(i / 20) + "\tW5\tH4");
  }
  return lines;
}

void CreateButtons(benchmark::State& state) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::InstallInterpreterHooks();
  qz::RegisterWindows();
  qz::RegisterWindowCommands();
  std::vector<qz::clScriptLine> lines = ButtonLines(state.range(0));
  for (auto _ : state) {
    auto view = std::dynamic_pointer_cast<qz::F_View>(qz::Views().CreateView());
    qz::Views().gCurrentView = view;
    for (qz::clScriptLine& line : lines) qz::ElementCmd(line);
    state.PauseTiming();
    view->Form().Close(qz::forms::unload::kProgram);
    qz::Views().gCurrentView.reset();
    QApplication::sendPostedEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(CreateButtons)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunOffscreen<QApplication>(argc, argv); }
