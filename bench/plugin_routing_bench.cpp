// References of a category that nothing built in knows: after the category table
// they are offered to the plug-ins (by the first letter of their category) before
// the extension scripts and the script objects. 100,000 such references per round,
// with the plug-in manager and its built-in agent in place and, as the peer,
// without a manager. Goal: the manager adds under half a microsecond to a reference.
#include <benchmark/benchmark.h>

#include <string>

#include "core/substitution/substitution.h"
#include "extensions/plugins/plugin_manager.h"
#include "platform/runtime.h"
#include "program/register_all.h"

namespace {

constexpr int kReferences = 100000;

void ExpandUnknown(benchmark::State& state, bool withManager) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  if (withManager) qz::CreatePluginManager();
  // "M" is the first letter of the agent's category: the agent is asked too.
  const std::string references[] = {"[Qz.UNBEKANNT.WERT]", "[Qz.MEINE.WERT]"};
  for (auto _ : state) {
    for (int i = 0; i < kReferences; ++i) {
      benchmark::DoNotOptimize(qz::SubstVars(references[i & 1]));
    }
  }
  state.SetItemsProcessed(state.iterations() * kReferences);
}

BENCHMARK_CAPTURE(ExpandUnknown, WithManager, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExpandUnknown, WithoutManager, false)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
