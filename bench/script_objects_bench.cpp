// Reading a script-object property through its read label: 100,000 references
// "[Auto.Farbe]" expanded by the substitution, each running the label
// "Auto_Farbe_Lesen" nested in the object's own context, in reads per second
// (goal: over 200,000).
#include <benchmark/benchmark.h>

#include <string>

#include "core/run/run_loop.h"
#include "core/substitution/substitution.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "platform/runtime.h"
#include "program/register_all.h"

namespace {

constexpr int kReads = 100000;

void AddLine(int32_t command, const std::string& mainPara = {}, const char* option = nullptr,
             const std::string& value = {}) {
  qz::clScriptLine& line = qz::CurrentScript().AddLine();
  line.Command = command;
  if (!mainPara.empty()) line.SetOption(" ", mainPara);
  if (option) line.SetOption(option, value);
}

// The type Auto: its start label sets the colour, its read label returns it.
void BuildScript() {
  AddLine(qz::kLabelCommand, "Objekt(Auto)_Start");
  AddLine(qz::kLabelCommand, "Auto_Start");
  AddLine(qz::kAssignCommand, "rot", "=", "farbe");
  AddLine(qz::kReturnCommand);
  AddLine(qz::kLabelCommand, "Auto_Farbe_Lesen");
  AddLine(qz::kReturnCommand, {}, "A", "[farbe]");
  AddLine(qz::kLabelCommand, "Objekt(Auto)_Ende");
  qz::CurrentScript().PreCompile();
}

void BM_ReadObjectPropertyThroughItsLabel(benchmark::State& state) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  BuildScript();
  // As inside a main run: labels run as event routines only then.
  qz::Run().gRunning = true;
  qz::Run().gMainState.Mode = qz::runmode::kMain;
  std::string value;
  for (auto _ : state) {
    for (int read = 0; read < kReads; ++read) value = qz::SubstVars("[Auto.Farbe]");
  }
  qz::Run().gRunning = false;
  if (value != "rot") state.SkipWithError(("the read label gave '" + value + "'").c_str());
  state.counters["reads/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kReads,
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadObjectPropertyThroughItsLabel)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
