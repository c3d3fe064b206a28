#pragma once
// The entry of a benchmark that needs a Qt application: offscreen unless the
// caller chose a platform, so it runs without a display. With comparisons, each
// is reported after the table (support/comparison_reporter.h).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "support/comparison_reporter.h"

namespace bench {

template <typename Application>
int RunOffscreen(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}

template <typename Application>
int RunOffscreen(int argc, char** argv, std::vector<Comparison> comparisons) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return RunWithComparisons<Application>(argc, argv, std::move(comparisons));
}

}  // namespace bench
