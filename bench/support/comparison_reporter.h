#pragma once
// Runs the benchmarks of a binary and prints, after the usual table, how many
// times as fast each of ours ran as its peer measured in the same run (tclsh,
// find, wc -l, ...). A peer that was not measured is said, not guessed.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Comparison {
  std::string what;       // "script loop"
  std::string ours;       // the benchmark's function name
  std::string peer;       // the peer benchmark's function name
  std::string peerLabel;  // "tclsh"
};

class ComparisonReporter : public benchmark::ConsoleReporter {
 public:
  explicit ComparisonReporter(std::vector<Comparison> comparisons)
      : comparisons_(std::move(comparisons)) {}

  // A benchmark run in repetitions is compared by the median of them, which a
  // busy moment of the machine moves least.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name != "median") continue;
        medians_.insert(name);
      } else if (medians_.count(name)) {
        continue;
      }
      times_[name] = run.GetAdjustedRealTime();
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Comparison& c : comparisons_) {
      if (!times_.count(c.ours)) continue;
      if (!times_.count(c.peer) || times_[c.ours] <= 0) {
        std::printf("%s: %s not measured; no comparison\n", c.what.c_str(), c.peerLabel.c_str());
        continue;
      }
      std::printf("%s vs %s: %.2f times as fast\n", c.what.c_str(), c.peerLabel.c_str(),
                  times_[c.peer] / times_[c.ours]);
    }
  }

 private:
  std::vector<Comparison> comparisons_;
  std::map<std::string, double> times_;
  std::set<std::string> medians_;
};

// The main of a benchmark binary with comparisons. The code measured lets Qt
// process events as it does in the program, so an application object exists
// (a QApplication for code that shows widgets).
template <typename Application = QCoreApplication>
int RunWithComparisons(int argc, char** argv, std::vector<Comparison> comparisons) {
  Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  ComparisonReporter reporter(std::move(comparisons));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
