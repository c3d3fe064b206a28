// Starting short programs through command 4, 1,000 a run (goal: over 500 a
// second): /bin/true on the direct road waiting for its end (W), and /bin/echo
// on the capture road; beside them the bare posix_spawn and waitpid of /bin/true,
// the floor that the machine sets. The counter "programs" gives the rate per
// second.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <string>

#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "system/processes/program_start_state.h"
#include "system/processes/run_program_cmd.h"

namespace {

constexpr int kPrograms = 1000;

// A runtime with everything registered, as the program has it.
struct Program {
  qz::Runtime runtime;
  qz::ScopedRuntime use{runtime};
  Program() { qz::RegisterAll(); }
};

qz::clScriptLine StartLine(const std::string& program, const std::string& option) {
  qz::clScriptLine line;
  line.Command = qz::kRunProgramCommand;
  line.SetOption(" ", program);
  line.SetOption(option.substr(0, 1), option.substr(1), true);
  return line;
}

void CountPrograms(benchmark::State& state) {
  state.counters["programs"] =
      benchmark::Counter(static_cast<double>(kPrograms) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void StartPrograms(benchmark::State& state, qz::clScriptLine& line) {
  for (auto _ : state) {
    for (int i = 0; i < kPrograms; ++i) qz::RunProgramCmd(line);
  }
  CountPrograms(state);
}

void BM_DirectStartAndWait(benchmark::State& state) {
  Program program;
  qz::clScriptLine line = StartLine("/bin/true", "W");
  StartPrograms(state, line);
  if (qz::ProgramStarts().gLastExitCode != 0) state.SkipWithError("/bin/true did not end with 0");
}
BENCHMARK(BM_DirectStartAndWait)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_CaptureOutput(benchmark::State& state) {
  Program program;
  qz::clScriptLine line = StartLine("/bin/echo Hallo", "Eausgabe");
  StartPrograms(state, line);
  if (qz::CurrentScript().Variables->GetVar("ausgabe") != "Hallo\n") {
    state.SkipWithError("the output was not captured");
  }
}
BENCHMARK(BM_CaptureOutput)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_BareSpawnAndWait(benchmark::State& state) {
  char program[] = "/bin/true";
  char* argv[] = {program, nullptr};
  char* environment[] = {nullptr};
  for (auto _ : state) {
    for (int i = 0; i < kPrograms; ++i) {
      pid_t pid = 0;
      if (posix_spawn(&pid, program, nullptr, nullptr, argv, environment) != 0) {
        state.SkipWithError("posix_spawn failed");
        return;
      }
      int status = 0;
      waitpid(pid, &status, 0);
    }
  }
  CountPrograms(state);
}
BENCHMARK(BM_BareSpawnAndWait)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // The waits let Qt process events as they do in the program.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
