// ABFRAGE Win32_Process through the WMI category, with the process table filled
// to 500 and to 5,000 entries by sleeping children, against the peer a user
// would reach for: `ps -e -o pid,comm`, read to its end.
// Goal: under 20 ms a query with 500 processes.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/substitution/substitution.h"
#include "platform/runtime.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace {

int ProcessCount() {
  int count = 0;
  if (FILE* ps = popen("ps -e -o pid=", "r")) {
    char line[64];
    while (std::fgets(line, sizeof line, ps)) ++count;
    pclose(ps);
  }
  return count;
}

// Children that sleep until they are ended, so that the process table holds
// at least `total` entries while a measurement runs.
class SleepingChildren {
 public:
  explicit SleepingChildren(int total) {
    for (int missing = total - ProcessCount(); missing > 0; --missing) {
      const pid_t child = fork();
      if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive an interrupted run
        pause();
        _exit(0);
      }
      if (child > 0) children_.push_back(child);
    }
  }
  ~SleepingChildren() {
    for (pid_t child : children_) kill(child, SIGKILL);
    for (pid_t child : children_) waitpid(child, nullptr, 0);
  }

 private:
  std::vector<pid_t> children_;
};

void BM_WmiProcessQuery(benchmark::State& state) {
  SleepingChildren children(static_cast<int>(state.range(0)));
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterSysVars();
  qz::RegisterWindowSysVars();
  std::string found;
  for (auto _ : state) {
    found = qz::SubstVars("[Qz.WMI.ABFRAGE Win32_Process]", false);
    benchmark::DoNotOptimize(found);
  }
  state.counters["processes"] = std::stod(found.empty() ? "0" : found);
}
BENCHMARK(BM_WmiProcessQuery)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_PsProcessList(benchmark::State& state) {
  SleepingChildren children(static_cast<int>(state.range(0)));
  int lines = 0;
  for (auto _ : state) {
    lines = 0;
    if (FILE* ps = popen("ps -e -o pid,comm", "r")) {
      char line[512];
      while (std::fgets(line, sizeof line, ps)) ++lines;
      pclose(ps);
    }
    benchmark::DoNotOptimize(lines);
  }
  state.counters["processes"] = lines - 1;  // without the heading
}
BENCHMARK(BM_PsProcessList)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
