// Loading many elements on one script window and closing it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "core/views/view_registry.h"
#include "platform/runtime.h"
#include "support/offscreen_main.h"
#include "window_commands/register_window_commands.h"
#include "windows/register_windows.h"
#include "windows/view/f_view.h"

namespace {

void LoadAndCloseElements(benchmark::State& state) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterWindows();
  qz::RegisterWindowCommands();
  for (auto _ : state) {
    auto view = std::dynamic_pointer_cast<qz::F_View>(qz::Views().CreateView());
    for (int64_t i = 0; i < state.range(0); ++i) {
      view->Form().Load(qz::forms::ControlKind::kButton)->SetVisible(true);
    }
    view->Form().Close(qz::forms::unload::kProgram);
    // As the event loop would between two script lines: the events the widgets
    // posted, then the deletion of the closed window.
    QApplication::sendPostedEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
BENCHMARK(LoadAndCloseElements)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunOffscreen<QApplication>(argc, argv); }
