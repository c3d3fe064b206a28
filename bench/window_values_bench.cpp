// Expansions per second of a text with ten element references, as a script's
// window routine reads its form (goal: over 200,000 per second). The window
// carries four elements of each kind, so the search passes over the kinds before
// the one that answers.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <memory>
#include <string>

#include "core/substitution/substitution.h"
#include "core/views/view_registry.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "support/offscreen_main.h"
#include "windows/forms/form.h"
#include "windows/forms/surface.h"
#include "windows/view/f_view.h"

namespace {

using qz::forms::ControlKind;

class ElementWindow {
 public:
  ElementWindow() {
    qz::RegisterAll();
    view_ = std::dynamic_pointer_cast<qz::F_View>(qz::Views().CreateView());
    qz::Views().gCurrentView = view_;
    const ControlKind kinds[] = {ControlKind::kButton,  ControlKind::kOption,
                                 ControlKind::kText,    ControlKind::kLabel,
                                 ControlKind::kVScroll, ControlKind::kHScroll,
                                 ControlKind::kPicture, ControlKind::kImage};
    for (const ControlKind kind : kinds) {
      for (int i = 1; i <= 4; ++i) {
        qz::forms::Control* element = view_->Form().Load(kind);
        element->SetTag(std::string(qz::forms::ControlKindName(kind)) + std::to_string(i));
        element->SetVisible(true);
      }
    }
    view_->Form().Find(ControlKind::kText, 2)->Set("Text", "Anna");
    view_->Form().Find(ControlKind::kLabel, 3)->Set("Caption", "Name:");
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    view_->Form().Find(ControlKind::kImage, 2)->GetSurface()->SetPicture(picture);
  }
  ~ElementWindow() { view_->Form().Close(qz::forms::unload::kProgram); }

 private:
  qz::Runtime rt_;
  qz::ScopedRuntime use_{rt_};
  std::shared_ptr<qz::F_View> view_;
};

void TenElementReferences(benchmark::State& state) {
  const ElementWindow window;
  const std::string text =
      "[Anzeige.Element(B_Button1)] [Anzeige.Element(Option12)] [Anzeige.Element(Text12).TEXT] "
      "[Anzeige.Element(Label3)] [Anzeige.Element(VScroll11)] [Anzeige.Element(HScroll14).X] "
      "[Anzeige.Element(Picture12).BREITE] [Anzeige.Element(Image12).BILDBREITE] "
      "[Anzeige.Element(b_button4).WERT] [Anzeige.Element.TEXT Text12]";
  for (auto _ : state) benchmark::DoNotOptimize(qz::SubstVars(text));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TenElementReferences);

}  // namespace

int main(int argc, char** argv) { return bench::RunOffscreen<QApplication>(argc, argv); }
