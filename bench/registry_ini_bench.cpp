// Writing and then reading 10,000 registry values and 10,000 INI keys through the
// registry command (13) and the INI command (27), as scripts do, on a store and a
// file in a temporary Windows folder (goal: under 1 s for each set of 10,000).
// Registry values go to 100 keys of 100 values; INI keys to 100 sections of 100
// keys in one file, and, to show how a key's place counts, to one section of
// 10,000 keys. Every write is complete when the command returns: the store's
// record is appended, the INI file replaced.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/run/run_preparation.h"
#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "system/ini/ini_cmd.h"
#include "system/registry/registry_cmd.h"

namespace {

constexpr int kValues = 10000;
constexpr int kGroups = 100;  // registry keys, INI sections

// A fresh Windows folder and run time for one measurement.
class Scratch {
 public:
  Scratch() : folder_(TempFolder()) {
    setenv("QUAZOR_HOME", folder_.c_str(), 1);
    qz::RegisterAll();
    qz::Preparation().gIniFile = "Quazor4.INI";
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  static std::string TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base && base[0] == '/' ? base : "/tmp") + "/qz-bench-XXXXXX";
    if (!mkdtemp(folder.data())) folder.clear();
    return folder;
  }

  std::string folder_;
  qz::Runtime runtime_;
  qz::ScopedRuntime use_{runtime_};
};

using Options = std::vector<std::string>;
using OptionsOf = Options (*)(int number, int groups);

std::vector<std::unique_ptr<qz::clScriptLine>> Lines(int32_t command, OptionsOf options,
                                                     int groups) {
  std::vector<std::unique_ptr<qz::clScriptLine>> lines;
  for (int number = 0; number < kValues; ++number) {
    auto line = std::make_unique<qz::clScriptLine>();
    line->Command = command;
    for (const std::string& option : options(number, groups)) {
      line->SetOption(option.substr(0, 1), option.substr(1), true);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string Group(int number, int groups) { return std::to_string(number % groups); }
std::string Item(int number, int groups) { return std::to_string(number / groups); }

Options RegistryWrite(int number, int groups) {
  return {" HCU\\Software\\Bench\\Key" + Group(number, groups), "\xAEWert" + Item(number, groups),
          "TWert " + std::to_string(number), "E"};
}
Options RegistryRead(int number, int groups) {
  return {" HCU\\Software\\Bench\\Key" + Group(number, groups), "\xAEWert" + Item(number, groups),
          "=x"};
}
Options IniWrite(int number, int groups) {
  return {" bench.ini",
          "\xAE"
          "Abschnitt" +
              Group(number, groups),
          "\xAFSchluessel" + Item(number, groups), "\xB0Wert " + std::to_string(number), "S"};
}
Options IniRead(int number, int groups) {
  return {" bench.ini",
          "\xAE"
          "Abschnitt" +
              Group(number, groups),
          "\xAFSchluessel" + Item(number, groups), "=x"};
}

using Command = int (*)(qz::clScriptLine&);

void RunAll(Command command, std::vector<std::unique_ptr<qz::clScriptLine>>& lines) {
  for (auto& line : lines) command(*line);
}

// Writes 10,000 values into a fresh folder per pass.
void Write(benchmark::State& state, Command command, int32_t number, OptionsOf options,
           int groups) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scratch = std::make_unique<Scratch>();
    auto lines = Lines(number, options, groups);
    state.ResumeTiming();
    RunAll(command, lines);
    state.PauseTiming();
    scratch.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}

// Reads the 10,000 values back and checks the last one.
void Read(benchmark::State& state, Command command, int32_t number, OptionsOf write, OptionsOf read,
          int groups) {
  const Scratch scratch;
  auto written = Lines(number, write, groups);
  RunAll(command, written);
  auto lines = Lines(number, read, groups);
  for (auto _ : state) RunAll(command, lines);
  if (qz::CurrentScript().Variables->GetVar("x") != "Wert " + std::to_string(kValues - 1)) {
    state.SkipWithError("the last value did not read back");
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_RegistryWrite(benchmark::State& state) {
  Write(state, qz::RegistryCmd, qz::kRegistryCommand, RegistryWrite, kGroups);
}
void BM_RegistryRead(benchmark::State& state) {
  Read(state, qz::RegistryCmd, qz::kRegistryCommand, RegistryWrite, RegistryRead, kGroups);
}
void BM_IniWrite(benchmark::State& state) {
  Write(state, qz::IniFileCmd, qz::kIniFileCommand, IniWrite, static_cast<int>(state.range(0)));
}
void BM_IniRead(benchmark::State& state) {
  Read(state, qz::IniFileCmd, qz::kIniFileCommand, IniWrite, IniRead,
       static_cast<int>(state.range(0)));
}

BENCHMARK(BM_RegistryWrite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RegistryRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_IniWrite)
    ->ArgName("sections")
    ->Arg(kGroups)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_IniRead)
    ->ArgName("sections")
    ->Arg(kGroups)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // the number format of expressions follows the locale
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
