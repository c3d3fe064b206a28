// Library calls from scripts: 100,000 reads of [Qz.SYSTEM.DLLAUFRUF] calling abs
// in libc, against 100,000 reads of [Qz.SYSTEM.PROZESSID], the peer: a SYSTEM key
// that answers at once. The library and the function are looked up once and then
// found in the table, so the difference is what parsing, typing and the call
// through libffi cost (goal: under 5 us a call beyond the substitution). A third
// measurement calls the parsed text directly, without the substitution.
#include <benchmark/benchmark.h>

#include <string>

#include "core/substitution/substitution.h"
#include "extensions/dll_calls/dll_calls.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "support/comparison_reporter.h"

namespace {

constexpr int64_t kReads = 100000;

class Registered {
 public:
  Registered() { qz::RegisterAll(); }

 private:
  qz::Runtime rt_;
  qz::ScopedRuntime use_{rt_};
};

void Read(benchmark::State& state, const char* reference) {
  const Registered registered;
  const std::string text = reference;
  for (auto _ : state) {
    for (int64_t i = 0; i < kReads; ++i) benchmark::DoNotOptimize(qz::SubstVars(text));
  }
  state.SetItemsProcessed(state.iterations() * kReads);
  state.SetLabel(reference);
}

void DllCallAbs(benchmark::State& state) { Read(state, "[Qz.SYSTEM.DLLAUFRUF libc.so.6;abs;-7]"); }
void ProcessIdPeer(benchmark::State& state) { Read(state, "[Qz.SYSTEM.PROZESSID]"); }

void DirectCallAbs(benchmark::State& state) {
  const Registered registered;
  const std::string call = "libc.so.6;abs;-7";
  for (auto _ : state) {
    for (int64_t i = 0; i < kReads; ++i) benchmark::DoNotOptimize(qz::CallDllDirect(call));
  }
  state.SetItemsProcessed(state.iterations() * kReads);
}

BENCHMARK(DllCallAbs)->Unit(benchmark::kMillisecond);
BENCHMARK(ProcessIdPeer)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectCallAbs)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithComparisons(
      argc, argv, {{"100,000 library calls", "DllCallAbs", "ProcessIdPeer", "PROZESSID reads"}});
}
