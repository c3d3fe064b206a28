// The run loop's busiest work beside the same Tcl code inside a proc (Tcl's
// compiled form, with whole numbers held as numbers), measured in the same run:
// a counting loop whose body is "x = [x]+1" calculated, an empty counting loop,
// script function calls (FUNKTION.Eins returning its argument) and appends of
// "abcdefgh" CR LF with the option A. Each runs at two sizes ten times apart:
// the work grows linearly. Goals: loops and appends within 2 times the proc,
// function calls within 2.5 times.
#include <benchmark/benchmark.h>

#include <string>

#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "support/built_script.h"
#include "support/comparison_reporter.h"
#include "support/tcl_peer.h"

namespace {

using Options = std::initializer_list<std::pair<const char*, std::string>>;

// A counting loop of `passes` around one body line (none for an empty body), a
// return that ends the nested run, then the script's functions.
void BuildLoop(int64_t passes, int32_t bodyCommand, Options body) {
  bench::AddCountingLoop(passes);
  if (bodyCommand != 0) bench::AddLine(bodyCommand, body);
  bench::AddLine(qz::kLoopEndCommand);
  bench::AddLine(qz::kReturnCommand);
}

void CountPasses(benchmark::State& state, int64_t passes) {
  state.counters["passes/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(passes),
                         benchmark::Counter::kIsRate);
}

// In a fresh runtime: builds the script, runs it once per iteration and checks
// that the variable `name` ends with `length` characters, or with `value`.
template <class Build>
void Measure(benchmark::State& state, int64_t passes, Build build, std::string_view name,
             const std::string& value, size_t length = 0) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  build();
  for (auto _ : state) bench::RunBuiltScript();
  const std::string result = qz::CurrentScript().Variables->GetVar(std::string(name));
  if (length != 0 ? result.size() != length : result != value) {
    state.SkipWithError("the script did not give its result");
  }
  CountPasses(state, passes);
}

void BM_CountingLoop(benchmark::State& state, int64_t passes) {
  Measure(
      state, passes,
      [&] {
        bench::AddLine(qz::kAssignCommand, {{" ", "0"}, {"=", "x"}});
        BuildLoop(passes, qz::kAssignCommand, {{" ", "[x]+1"}, {"=", "x"}, {"C", ""}});
      },
      "x", std::to_string(passes));
}

void BM_EmptyLoop(benchmark::State& state, int64_t passes) {
  Measure(
      state, passes, [&] { BuildLoop(passes, 0, {}); }, "i", std::to_string(passes + 1));
}

void BM_FunctionCalls(benchmark::State& state, int64_t passes) {
  Measure(
      state, passes,
      [&] {
        BuildLoop(passes, qz::kAssignCommand, {{" ", "[Qz.FUNKTION.Eins [i]]"}, {"=", "x"}});
        bench::AddLine(qz::kLabelCommand, {{" ", "FUNKTION.Eins(x)"}});
        bench::AddLine(qz::kReturnCommand, {{"A", "[x]"}});
        // As in a started run: functions run only then.
        qz::Run().gRunning = true;
        qz::Run().gMainState.Mode = qz::runmode::kMain;
      },
      "x", std::to_string(passes));
}

void BM_Appends(benchmark::State& state, int64_t passes) {
  Measure(
      state, passes,
      [&] {
        bench::AddLine(qz::kAssignCommand, {{"=", "t"}});
        BuildLoop(passes, qz::kAssignCommand, {{" ", "abcdefgh^M"}, {"=", "t"}, {"A", ""}});
      },
      "t", {}, static_cast<size_t>(passes) * 10);
}

// The Tcl peer: a proc holding the loop, timing itself; `setup` comes before
// the proc, `prepare` inside it before the clock starts.
void TclProc(benchmark::State& state, int64_t passes, const std::string& setup,
             const std::string& prepare, const std::string& body) {
  bench::RunTimedTcl(state, setup + "\nproc measured {} {\n" + prepare +
                                "\nset s [clock microseconds]\nfor {set i 1} {$i <= " +
                                std::to_string(passes) + "} {incr i} {" + body +
                                "}\nreturn [expr {[clock microseconds] - $s}]\n}\nputs "
                                "[measured]\n");
  CountPasses(state, passes);
}

void BM_TclCountingLoop(benchmark::State& state, int64_t passes) {
  TclProc(state, passes, "", "set x 0", "set x [expr {$x + 1}]");
}

void BM_TclEmptyLoop(benchmark::State& state, int64_t passes) {
  TclProc(state, passes, "", "", "");
}

void BM_TclFunctionCalls(benchmark::State& state, int64_t passes) {
  TclProc(state, passes, "proc eins {x} {return $x}", "", "set x [eins $i]");
}

void BM_TclAppends(benchmark::State& state, int64_t passes) {
  TclProc(state, passes, "", "set t {}", "append t \"abcdefgh\\r\\n\"");
}

#define QZ_PAIR(ours, peer, size)     \
  BENCHMARK_CAPTURE(ours, size, size) \
      ->Unit(benchmark::kMillisecond) \
      ->Iterations(3)                 \
      ->UseRealTime();                \
  BENCHMARK_CAPTURE(peer, size, size)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime()

QZ_PAIR(BM_CountingLoop, BM_TclCountingLoop, 1000000);
QZ_PAIR(BM_CountingLoop, BM_TclCountingLoop, 10000000);
QZ_PAIR(BM_EmptyLoop, BM_TclEmptyLoop, 1000000);
QZ_PAIR(BM_EmptyLoop, BM_TclEmptyLoop, 10000000);
QZ_PAIR(BM_FunctionCalls, BM_TclFunctionCalls, 100000);
QZ_PAIR(BM_FunctionCalls, BM_TclFunctionCalls, 1000000);
QZ_PAIR(BM_Appends, BM_TclAppends, 100000);
QZ_PAIR(BM_Appends, BM_TclAppends, 1000000);

// Ours beside the proc at both sizes, and ours at the small size beside ours at
// the large one (about ten times as fast when the work grows linearly).
std::vector<bench::Comparison> Comparisons() {
  std::vector<bench::Comparison> all;
  const std::pair<const char*, std::pair<const char*, const char*>> kinds[] = {
      {"CountingLoop", {"1000000", "10000000"}},
      {"EmptyLoop", {"1000000", "10000000"}},
      {"FunctionCalls", {"100000", "1000000"}},
      {"Appends", {"100000", "1000000"}}};
  for (const auto& [kind, sizes] : kinds) {
    for (const char* size : {sizes.first, sizes.second}) {
      all.push_back({std::string(kind) + " " + size, std::string("BM_") + kind + "/" + size,
                     std::string("BM_Tcl") + kind + "/" + size, "tclsh proc"});
    }
    all.push_back({std::string(kind) + " " + sizes.first,
                   std::string("BM_") + kind + "/" + sizes.first,
                   std::string("BM_") + kind + "/" + sizes.second, "ten times the size"});
  }
  return all;
}

}  // namespace

int main(int argc, char** argv) { return bench::RunWithComparisons(argc, argv, Comparisons()); }
