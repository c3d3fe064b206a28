#pragma once
// The entry of a benchmark that needs a Qt application: offscreen unless the
// caller chose a platform, so it runs without a display.
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace bench {

template <typename Application>
int RunOffscreen(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}

}  // namespace bench
