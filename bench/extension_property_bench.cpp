// Reading a property of an extension object ([Qz.Gruss.Wert]) against the peer,
// the same property of a script object of the main script ([Gruss.Wert]): 10,000
// reads per round. Goal: within twice the peer's time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/substitution/substitution.h"
#include "extensions/extension_scripts/xtension.h"
#include "model/script/command_numbers.h"
#include "model/script/run_state.h"
#include "model/script/script_context.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "platform/runtime.h"
#include "program/register_all.h"

namespace {

constexpr int kReads = 10000;

void AddObjectLines(qz::clScriptContext& context) {
  const auto label = [&](const std::string& name) {
    qz::clScriptLine& line = context.AddLine();
    line.Command = qz::kLabelCommand;
    line.SetOption(" ", name);
  };
  label("Objekt(Gruss)_Start");
  label("Gruss_Wert_Lesen");
  qz::clScriptLine& back = context.AddLine();
  back.Command = qz::kReturnCommand;
  back.SetOption("A", "42");
  label("Objekt(Gruss)_Ende");
}

void ReadProperty(benchmark::State& state, bool fromExtension) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  qz::clScriptContext& script = qz::CreateCurrentScript();
  // Both read inside a running script, as a script line would.
  qz::Run().gRunning = true;
  std::string reference = "[Gruss.Wert]";
  if (fromExtension) {
    auto manager = std::make_shared<qz::clXtension>();
    AddObjectLines(manager->QztContext());
    manager->Initialize(false);
    qz::XtensionManager() = manager;
    reference = "[Qz.Gruss.Wert]";
  } else {
    AddObjectLines(script);
    script.InitializeLabels(true);
  }
  if (qz::SubstVars(reference) != "42") state.SkipWithError("the property did not answer");
  for (auto _ : state) {
    for (int i = 0; i < kReads; ++i) benchmark::DoNotOptimize(qz::SubstVars(reference));
  }
  state.SetItemsProcessed(state.iterations() * kReads);
}

BENCHMARK_CAPTURE(ReadProperty, Extension, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadProperty, MainScriptObject, false)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
