// The percent bar of the status window as the copy engine drives it: 100,000
// DrawProgress calls in a row, segmented and as a gradient, beside an empty loop
// of the same length as the peer. The whole batch should stay under a second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdint>

#include "platform/runtime.h"
#include "support/offscreen_main.h"
#include "windows/register_windows.h"
#include "windows/status/status_service.h"

namespace {

constexpr int kCalls = 100000;
constexpr int32_t kActiveCaption = static_cast<int32_t>(0x80000002u);

void DrawProgressCalls(benchmark::State& state) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterWindows();
  const auto gradient = static_cast<int16_t>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < kCalls; ++i) {
      qz::DrawProgress(static_cast<int16_t>(i % 101), gradient, 100, kActiveCaption);
    }
    benchmark::DoNotOptimize(qz::StatusBarValue());
  }
  qz::UnloadStatusWindow();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(DrawProgressCalls)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The peer: the same loop with nothing drawn.
void EmptyLoop(benchmark::State& state) {
  for (auto _ : state) {
    int sum = 0;
    for (int i = 0; i < kCalls; ++i) {
      benchmark::DoNotOptimize(sum += i % 101);
    }
  }
}
BENCHMARK(EmptyLoop)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunOffscreen<QApplication>(argc, argv); }
