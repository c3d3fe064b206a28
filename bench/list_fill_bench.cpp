// A list box on a shown window filled one item per list command, 1,000 and
// 10,000 lines run by the real run loop in a counting loop (which lets the
// display work as a run does), unsorted and sorted, beside its peer measured in
// the same run: a Tk list box filled by "insert" in a Tcl loop, drawn at the
// end. Both windows are made and shown before the timed part. Goals: 10,000 unsorted adds within 2
// times the Tk loop, and 10 times the items at most 12 times the time. The Tk peer needs a display
// (run under scripts/with-xvfb.sh); without one it is skipped and said so.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/views/view_registry.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "support/built_script.h"
#include "support/offscreen_main.h"
#include "support/tcl_peer.h"
#include "windows/forms/controls/list_items.h"
#include "windows/view/f_view.h"

namespace {

void BM_ScriptListAdds(benchmark::State& state, int64_t items, const char* sorted) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  // Lines 1 and 2 make the window, before the timed part as the peer's list
  // box is made before its; the timed part starts at line 3.
  bench::AddLine(qz::kScriptWindowCommand, {{" ", "Fenster"}, {"W", "100"}, {"H", "80"}});
  bench::AddLine(qz::kReturnCommand);
  bench::AddCountingLoop(items);
  qz::clScriptLine& add = bench::AddLine(
      qz::kListCommand,
      {{" ", "Liste"}, {"I", "Name [i]"}, {"X", "1"}, {"Y", "1"}, {"W", "60"}, {"H", "60"}});
  if (*sorted) add.SetOption(sorted, "", true);
  bench::AddLine(qz::kLoopEndCommand);
  bench::AddLine(qz::kReturnCommand);
  int count = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::RunBuiltScript();
    QApplication::processEvents();
    state.ResumeTiming();
    int32_t start = 3;
    int16_t mode = qz::runmode::kContextLabel;
    qz::RunScript(start, mode);
    QApplication::processEvents();  // the last items drawn, as the peer's update does
    state.PauseTiming();
    auto view = std::dynamic_pointer_cast<qz::F_View>(qz::Views().gCurrentView);
    if (view) {
      if (qz::forms::Control* list = view->Form().Find(qz::forms::ControlKind::kList, 1)) {
        count = qz::forms::ItemCount(*list);
      }
      view->Form().Close(qz::forms::unload::kProgram);
    }
    qz::Views().gCurrentView.reset();
    QApplication::sendPostedEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  if (count != items) state.SkipWithError("the list did not get every item");
}
BENCHMARK_CAPTURE(BM_ScriptListAdds, 1000, 1000, "")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ScriptListAdds, 10000, 10000, "")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_ScriptListAdds, sorted_1000, 1000, "S")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_ScriptListAdds, sorted_10000, 10000, "S")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_TkListboxInserts(benchmark::State& state, int64_t items) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display for Tk: no comparison");
    for (auto _ : state) {
    }
    return;
  }
  bench::RunTimedTcl(state,
                     "package require Tk\nlistbox .l\npack .l\nupdate\n"
                     "set s [clock microseconds]\n"
                     "for {set i 1} {$i <= " +
                         std::to_string(items) +
                         "} {incr i} {.l insert end \"Name $i\"}\nupdate\n"
                         "puts [expr {[clock microseconds] - $s}]\nexit\n");
}
BENCHMARK_CAPTURE(BM_TkListboxInserts, 1000, 1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_TkListboxInserts, 10000, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunOffscreen<QApplication>(
      argc, argv,
      {
          {"1,000 one-line adds", "BM_ScriptListAdds/1000", "BM_TkListboxInserts/1000",
           "Tk listbox insert loop"},
          {"10,000 one-line adds", "BM_ScriptListAdds/10000", "BM_TkListboxInserts/10000",
           "Tk listbox insert loop"},
          {"1,000 one-line adds (growth)", "BM_ScriptListAdds/1000", "BM_ScriptListAdds/10000",
           "10,000 one-line adds"},
          {"1,000 sorted adds (growth)", "BM_ScriptListAdds/sorted_1000",
           "BM_ScriptListAdds/sorted_10000", "10,000 sorted adds"},
      });
}
