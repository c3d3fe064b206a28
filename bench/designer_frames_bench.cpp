// Mouse moves over the bare surface of a script window: the hit test over its
// designer frames (the pointer ends on no frame, so every frame is visited),
// and a selection being dragged with its rubber band, painted after each move. Goal: over 10,000
// moves per second with 100 frames, and for a selection on a window of 120 x 90 mm.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <memory>

#include "core/views/view_registry.h"
#include "model/script/run_state.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "support/offscreen_main.h"
#include "windows/forms/form_units.h"
#include "windows/view/f_view.h"

namespace {

std::shared_ptr<qz::F_View> Window() {
  auto view = std::dynamic_pointer_cast<qz::F_View>(qz::Views().CreateView());
  view->Form().SetInnerMm(120, 90);
  view->Form().Show();
  return view;
}

void Send(QWidget* window, QEvent::Type type, QPointF px, Qt::MouseButtons held) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, px, window->mapToGlobal(px), button, held, Qt::NoModifier);
  QApplication::sendEvent(window, &event);
}

void MovesOverDesignerFrames(benchmark::State& state) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  auto view = Window();
  for (int i = 0; i < state.range(0); ++i) {
    qz::forms::Control* frame = view->Form().Load(qz::forms::ControlKind::kShape);
    frame->SetTag("R" + std::to_string(i) +
                  "\xFF"
                  "15");
    frame->SetGeometry(QRectF(1 + i % 50, 1 + i % 40, 10, 10));
    frame->SetVisible(true);
  }
  QWidget* window = view->Form().Widget();
  const QPointF away(qz::forms::MmToPxX(110), qz::forms::MmToPxY(85));
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) Send(window, QEvent::MouseMove, away + QPointF(i % 3, 0), {});
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  if (view->CurrentDesignerImage != 0) state.SkipWithError("a frame was hit");
  view->Form().Close(qz::forms::unload::kProgram);
}
BENCHMARK(MovesOverDesignerFrames)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void MovesOfASelection(benchmark::State& state) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  auto view = Window();
  view->EnableSelection = true;
  QWidget* window = view->Form().Widget();
  Send(window, QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      Send(window, QEvent::MouseMove, QPointF(20 + i % 300, 20 + i % 200), Qt::LeftButton);
      QApplication::processEvents();  // the band is painted after each move
    }
  }
  state.SetItemsProcessed(state.iterations() * 100);
  if (view->Auswahl_Breite == "0") state.SkipWithError("no selection");
  Send(window, QEvent::MouseButtonRelease, QPointF(30, 30), Qt::NoButton);
  view->Form().Close(qz::forms::unload::kProgram);
}
BENCHMARK(MovesOfASelection)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunOffscreen<QApplication>(argc, argv); }
