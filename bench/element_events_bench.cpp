// Click events delivered to a script window's button, each running the label
// "Anzeige_Element_OK_Klick", whose one line assigns a variable (it counts the
// clicks): the whole path
// from the button's clicked signal through the candidate names to the nested
// run. Goal: over 20,000 events per second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <cstdlib>
#include <memory>

#include "commands/variables/assign_cmd.h"
#include "core/views/view_registry.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "windows/view/f_view.h"
#include "support/offscreen_main.h"

namespace {

qz::clScriptLine& AddLine(int32_t command, const char* main, const char* target = nullptr) {
  qz::clScriptLine& line = qz::CurrentScript().AddLine();
  line.Command = command;
  if (main) line.SetOption(" ", main);
  if (target) line.SetOption("=", target);
  return line;
}

void ClickEventsToAnAssigningLabel(benchmark::State& state) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  AddLine(qz::kLabelCommand, "Anzeige_Element_OK_Klick");
  AddLine(qz::kAssignCommand, "[geklickt]+1", "geklickt").SetOption("C", "");
  AddLine(45, nullptr);  // the return command
  qz::CurrentScript().InitializeLabels(true);
  qz::Run().gRunning = true;
  qz::Run().gMainState.Mode = 1;

  auto view = std::dynamic_pointer_cast<qz::F_View>(qz::Views().CreateView());
  qz::forms::Control* ok = view->Form().Load(qz::forms::ControlKind::kButton);
  ok->SetTag("OK");
  ok->SetVisible(true);
  auto* button = static_cast<QPushButton*>(ok->Widget());
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) button->click();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  // Every click ran the label once.
  const std::string counted = qz::CurrentScript().Variables->GetVar("geklickt");
  if (counted != std::to_string(state.iterations() * 10000)) state.SkipWithError("clicks lost");
  qz::Run().gRunning = false;
  view->Form().Close(qz::forms::unload::kProgram);
}
BENCHMARK(ClickEventsToAnAssigningLabel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunOffscreen<QApplication>(argc, argv); }
