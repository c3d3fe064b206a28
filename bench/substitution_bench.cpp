// Expansions per second: nearly every parameter of every command goes through
// SubstVars, so its speed bounds the run loop's. A short text with two variables
// is the common case; a text without references must cost next to nothing; a long
// text with many references shows that the time grows linearly with the text.
// Expand passes a text to SubstVars; ExpandOption reads it as the option of a
// script line with substitution, as the commands do, from the form the line
// prepared on its first read (goal: over 10 million per second with two
// variables).
#include <benchmark/benchmark.h>

#include <string>

#include "core/substitution/substitution.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "program/register_all.h"

namespace {

class Variables {
 public:
  Variables() {
    qz::RegisterAll();
    qz::CurrentScript().Variables->SetVar("name", "Anna", true);
    qz::CurrentScript().Variables->SetVar("alter", "42", true);
  }

 private:
  qz::Runtime rt_;
  qz::ScopedRuntime use_{rt_};
};

void Expand(benchmark::State& state, const char* text) {
  const Variables variables;
  const std::string input = text;
  for (auto _ : state) benchmark::DoNotOptimize(qz::SubstVars(input));
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(text);
}

BENCHMARK_CAPTURE(Expand, TwoVariables, "Hallo [name], du bist [alter] Jahre alt.");
BENCHMARK_CAPTURE(Expand, NoReferences, "Hallo Anna, du bist 42 Jahre alt.");

void ExpandOption(benchmark::State& state, const char* text) {
  const Variables variables;
  qz::clScriptLine line;
  line.SetOption("W", text);
  for (auto _ : state) benchmark::DoNotOptimize(line.GetOption("W", true));
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(text);
}

BENCHMARK_CAPTURE(ExpandOption, TwoVariables, "Hallo [name], du bist [alter] Jahre alt.");
BENCHMARK_CAPTURE(ExpandOption, NoReferences, "Hallo Anna, du bist 42 Jahre alt.");

// A text of state.range(0) references, each after 100 characters of plain text:
// the bytes per second stay the same as the text grows.
void ManyReferences(benchmark::State& state) {
  const Variables variables;
  std::string input;
  for (int64_t i = 0; i < state.range(0); ++i) input += std::string(100, '.') + "[name]";
  for (auto _ : state) benchmark::DoNotOptimize(qz::SubstVars(input));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

BENCHMARK(ManyReferences)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
