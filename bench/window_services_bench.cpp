// Cutting a colour key out of a script window: the window's image rendered and
// the region of the pixels that stay built, as each drawing, resize or element
// change of a colour-keyed window asks for, by window size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>

#include "core/views/view_registry.h"
#include "platform/runtime.h"
#include "support/offscreen_main.h"
#include "window_commands/register_window_commands.h"
#include "windows/forms/form_units.h"
#include "windows/forms/state/window_services.h"
#include "windows/register_windows.h"
#include "windows/view/f_view.h"

namespace {

void CutColourKey(benchmark::State& state) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterWindows();
  qz::RegisterWindowCommands();
  auto view = std::dynamic_pointer_cast<qz::F_View>(qz::Views().CreateView());
  qz::forms::Form& form = view->Form();
  const int side = static_cast<int>(state.range(0));
  form.SetInnerMm(qz::forms::PxToMmX(side), qz::forms::PxToMmY(side));
  form.Show();
  {
    // A red background with blue discs: the key cuts a region of many pieces.
    QPainter painter(&form.Widget()->Image());
    painter.fillRect(form.Widget()->rect(), Qt::red);
    painter.setBrush(Qt::blue);
    for (int y = 0; y < side; y += 40) {
      for (int x = 0; x < side; x += 40) painter.drawEllipse(x, y, 30, 30);
    }
  }
  for (auto _ : state) {
    qz::forms::SetWindowTransparency(form, 0, 0x0000FF);
    benchmark::DoNotOptimize(form.Widget()->mask());
  }
  form.Close(qz::forms::unload::kProgram);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(CutColourKey)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunOffscreen<QApplication>(argc, argv); }
