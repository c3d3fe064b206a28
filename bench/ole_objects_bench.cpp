// Reading a property of an automation object: 100,000 references
// "[Qz.OLEOBJEKT(R).Rechnungen]" expanded by the substitution, each a method
// try and then a property read by name on the example plug-in's object, against
// the peer of 100,000 reads of a script variable "[x]" (goal: under 10 µs a
// read).
#include <benchmark/benchmark.h>

#include <string>

#include "core/substitution/substitution.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "support/comparison_reporter.h"
#include "sysvars/writer/sysvar_writer.h"
#include "window_extensions/automation/object_classes.h"

namespace {

constexpr int kReads = 100000;

void Reads(benchmark::State& state, const std::string& reference, const std::string& expected) {
  std::string value;
  for (auto _ : state) {
    for (int read = 0; read < kReads; ++read) value = qz::SubstVars(reference);
  }
  if (value != expected) state.SkipWithError(("the read gave '" + value + "'").c_str());
  state.counters["reads/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kReads,
                                                 benchmark::Counter::kIsRate);
}

void BM_ReadOleObjectProperty(benchmark::State& state) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  qz::LoadObjectPlugins(QUAZOR_PLUGIN_DIR);
  qz::Run().gRunning = true;
  std::string value = "QuazorBeispiel.Rechner";
  std::string name;
  std::string original = value;
  qz::SetSysVar("OLEOBJEKT(R)", value, name, original);
  Reads(state, "[Qz.OLEOBJEKT(R).Rechnungen]", "0");
  qz::Run().gRunning = false;
}
BENCHMARK(BM_ReadOleObjectProperty)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ReadScriptVariable(benchmark::State& state) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  qz::CurrentScript().Variables->SetVar("x", "0", true);
  Reads(state, "[x]", "0");
}
BENCHMARK(BM_ReadScriptVariable)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithComparisons(argc, argv,
                                   {{"object property read", "BM_ReadOleObjectProperty",
                                     "BM_ReadScriptVariable", "script variable read"}});
}
