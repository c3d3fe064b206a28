// A simple assignment through the assignment command on a prepared line, with the
// system-variable writer registered and among a given number of other variables:
// lookup by name should cost the same for 10 or 30,000 variables. Goal: over two
// million assignments per second.
#include <benchmark/benchmark.h>

#include <string>

#include "commands/variables/assign_cmd.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "platform/runtime.h"
#include "program/register_all.h"

namespace {

void BM_SimpleAssignment(benchmark::State& state) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  qz::clVarContext& variables = *qz::CurrentScript().Variables;
  for (int64_t i = 0; i < state.range(0); ++i) variables.SetVar("Wert" + std::to_string(i), "0");

  qz::clScriptLine line;
  line.Command = qz::kAssignCommand;
  line.SetOption("=", "Z\xE4hler");
  line.SetOption(" ", "42");
  for (auto _ : state) qz::AssignCmd(line);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimpleAssignment)->Arg(10)->Arg(30000);

}  // namespace

BENCHMARK_MAIN();
