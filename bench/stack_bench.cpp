// Stacks: 1,000,000 items pushed and popped, and 100,000 items sorted as text and
// as numbers, reported in items per second. Goals: over 5 million pushes and pops
// per second; a 100,000-item sort under 100 ms.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "model/variables/stack_variable.h"

namespace {

constexpr int kPushPopItems = 1000000;
constexpr int kSortItems = 100000;

double NoRandom() { return 0; }

void BM_PushPop(benchmark::State& state) {
  const std::string item = "Eintrag";
  // One stack for all rounds: after the first, its storage is in place, as it is
  // for a script that fills and empties a stack again and again.
  qz::clStack stack;
  for (auto _ : state) {
    for (int i = 0; i < kPushPopItems; ++i) stack.Push(std::string(item));
    for (int i = 0; i < kPushPopItems; ++i) benchmark::DoNotOptimize(stack.Pop());
  }
  state.SetItemsProcessed(state.iterations() * kPushPopItems * 2);
}
BENCHMARK(BM_PushPop)->Unit(benchmark::kMillisecond);

// A stack of random numbers, sorted by the mode given (1 text, 2 numeric).
void BM_Sort(benchmark::State& state) {
  std::mt19937 random(42);
  qz::clStack source;
  for (int i = 0; i < kSortItems; ++i) source.Push(std::to_string(random() % 1000000));
  for (auto _ : state) {
    state.PauseTiming();
    qz::clStack stack = source;
    state.ResumeTiming();
    stack.Sort(static_cast<int32_t>(state.range(0)), NoRandom);
    benchmark::DoNotOptimize(stack.Count());
  }
  state.SetItemsProcessed(state.iterations() * kSortItems);
}
BENCHMARK(BM_Sort)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
