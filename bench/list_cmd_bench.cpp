// The list command filling one list box with 10,000 items given in one line
// (option I, one item per line), sorted by text (S) and by number (T) in
// random order, against its peer, the same filling unsorted (target: the
// sorted filling under 2 s; it may cost more than the unsorted one). And one
// command line per item, 10,000 of them, sorted: each line sorts its item into
// the list that the lines before it filled.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/run/install_interpreter_hooks.h"
#include "core/views/view_registry.h"
#include "model/script/script_line.h"
#include "platform/runtime.h"
#include "support/offscreen_main.h"
#include "window_commands/lists/list_cmd.h"
#include "window_commands/register_window_commands.h"
#include "windows/register_windows.h"
#include "windows/view/f_view.h"

namespace {

// Names in a random order that is the same in every run: "Name 4711".
std::vector<std::string> Names(int64_t count) {
  std::vector<std::string> names;
  uint32_t state = 12345;
  for (int64_t i = 0; i < count; ++i) {
    state = state * 1103515245u + 12345u;
    names.push_back("Name " + std::to_string(state % 100000));
  }
  return names;
}

std::string ItemOption(const std::vector<std::string>& names) {
  std::string option = "I";
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) option += "\r\n";
    option += names[i];
  }
  return option;
}

// "52 TAB 0 TAB TAB  Liste TAB I<items> TAB <letters>".
qz::clScriptLine FillLine(const std::string& items, const std::string& letters) {
  qz::clScriptLine line;
  line.Serialized("52\t0\t\t Liste\t" + items + "\tX1\tY1\tW60\tH40" + letters);
  return line;
}

class ListBench {
 public:
  ListBench() : use_(runtime_) {
    qz::InstallInterpreterHooks();
    qz::RegisterWindows();
    qz::RegisterWindowCommands();
  }

  // Runs the lines on a fresh window each iteration; closing it is not timed.
  void Measure(benchmark::State& state, std::vector<qz::clScriptLine>& lines) {
    for (auto _ : state) {
      auto view = std::dynamic_pointer_cast<qz::F_View>(qz::Views().CreateView());
      qz::Views().gCurrentView = view;
      for (qz::clScriptLine& line : lines) qz::ListCmd(line);
      state.PauseTiming();
      view->Form().Close(qz::forms::unload::kProgram);
      qz::Views().gCurrentView.reset();
      QApplication::sendPostedEvents();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      state.ResumeTiming();
    }
  }

 private:
  qz::Runtime runtime_;
  qz::ScopedRuntime use_;
};

void Fill(benchmark::State& state, const std::string& letters) {
  ListBench bench;
  std::vector<qz::clScriptLine> lines = {FillLine(ItemOption(Names(state.range(0))), letters)};
  bench.Measure(state, lines);
}

void FillSorted(benchmark::State& state) { Fill(state, "\tS"); }
void FillSortedByNumber(benchmark::State& state) { Fill(state, "\tT\t4 "); }
void FillUnsorted(benchmark::State& state) { Fill(state, ""); }

void FillSortedLineByLine(benchmark::State& state) {
  ListBench bench;
  std::vector<qz::clScriptLine> lines;
  for (const std::string& name : Names(state.range(0)))
    lines.push_back(FillLine("I" + name, "\tS"));
  bench.Measure(state, lines);
}

BENCHMARK(FillSorted)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(FillSortedByNumber)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(FillUnsorted)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(FillSortedLineByLine)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunOffscreen<QApplication>(
      argc, argv,
      {
          {"sorted filling of 10,000 items", "FillSorted", "FillUnsorted", "the unsorted filling"},
      });
}
