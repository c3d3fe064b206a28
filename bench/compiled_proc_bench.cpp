// The run loop's busiest work beside the same Tcl code inside a proc (Tcl's
// compiled form, with whole numbers held as numbers), measured in the same run:
// a counting loop whose body is "x = [x]+1" calculated, an empty counting loop,
// script function calls (FUNKTION.Eins returning its argument) and appends of
// "abcdefgh" CR LF with the option A; then calls and stacks: a function
// FUNKTION.Inc giving its argument plus one calculated, called on the result of
// its last call; a recursive Fibonacci function; a stack filled by AUFLEGEN and
// read back by position (WERT) into a sum; and nested loops of 1000 passes
// inside with a condition; an array (VAR) filled by position and read back into
// a sum; and text operations (a search, a field, a replacement and a length)
// summed. Each runs at two sizes about ten times apart: the work grows linearly
// (Fibonacci of 21 makes 35,421 calls, of 26 392,835; the array stays below its
// 32,767 entries). Goals: every one within 1.5 times the proc, the stack and the
// empty loop kept where they are.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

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

// As in a started run: functions run only then.
void StartRun() {
  qz::Run().gRunning = true;
  qz::Run().gMainState.Mode = qz::runmode::kMain;
}

void BM_IncCalls(benchmark::State& state, int64_t passes) {
  Measure(
      state, passes,
      [&] {
        bench::AddLine(qz::kAssignCommand, {{" ", "0"}, {"=", "x"}});
        BuildLoop(passes, qz::kAssignCommand, {{" ", "[Qz.FUNKTION.Inc [x]]"}, {"=", "x"}});
        bench::AddLine(qz::kLabelCommand, {{" ", "FUNKTION.Inc(a)"}});
        bench::AddLine(qz::kReturnCommand, {{"A", "[a]+1"}, {"B", ""}});
        StartRun();
      },
      "x", std::to_string(passes));
}

// fib(n) as the number of calls it makes, 2 fib(n+1) - 1.
int64_t FibonacciCalls(int64_t n) {
  int64_t a = 0, b = 1;
  for (int64_t i = 0; i < n + 1; ++i) b = std::exchange(a, b) + b;
  return 2 * a - 1;
}

int64_t Fibonacci(int64_t n) { return n < 2 ? n : Fibonacci(n - 1) + Fibonacci(n - 2); }

void BM_Fibonacci(benchmark::State& state, int64_t n) {
  Measure(
      state, FibonacciCalls(n),
      [&] {
        bench::AddLine(qz::kAssignCommand,
                       {{" ", "[Qz.FUNKTION.Fib " + std::to_string(n) + "]"}, {"=", "x"}});
        bench::AddLine(qz::kReturnCommand);
        bench::AddLine(qz::kLabelCommand, {{" ", "FUNKTION.Fib(n)"}});
        bench::AddLine(qz::kIfCommand, {{" ", "[n]<2"}});
        bench::AddLine(qz::kReturnCommand, {{"A", "[n]"}});
        bench::AddLine(qz::kEndIfCommand);
        bench::AddLine(qz::kAssignCommand, {{" ", "[n]-1"}, {"=", "a"}, {"C", ""}});
        bench::AddLine(qz::kAssignCommand, {{" ", "[n]-2"}, {"=", "b"}, {"C", ""}});
        bench::AddLine(qz::kReturnCommand,
                       {{"A", "[Qz.FUNKTION.Fib [a]]+[Qz.FUNKTION.Fib [b]]"}, {"B", ""}});
        StartRun();
      },
      "x", std::to_string(Fibonacci(n)));
}

// The stack is emptied at the start of every run, so each run fills it anew.
void BM_StackPositions(benchmark::State& state, int64_t items) {
  Measure(
      state, items,
      [&] {
        bench::AddLine(qz::kAssignCommand, {{"=", "STAPEL(s).L\xD6SCHEN"}});
        bench::AddCountingLoop(items);
        bench::AddLine(qz::kAssignCommand, {{" ", "[i]"}, {"=", "STAPEL(s).AUFLEGEN"}});
        bench::AddLine(qz::kLoopEndCommand);
        bench::AddLine(qz::kAssignCommand, {{" ", "0"}, {"=", "sum"}});
        BuildLoop(items, qz::kAssignCommand,
                  {{" ", "[sum]+[Qz.STAPEL(s).WERT [i]]"}, {"=", "sum"}, {"C", ""}});
      },
      "sum", std::to_string(items * (items + 1) / 2));
}

void BM_NestedLoops(benchmark::State& state, int64_t outer) {
  Measure(
      state, outer * 1000,
      [&] {
        bench::AddLine(qz::kAssignCommand, {{" ", "0"}, {"=", "x"}});
        bench::AddCountingLoop(outer);
        bench::AddLine(qz::kLoopStartCommand, {{"Z", "j"}, {"S", "1"}, {"E", "1000"}});
        bench::AddLine(qz::kIfCommand, {{" ", "[j]>500"}});
        bench::AddLine(qz::kAssignCommand, {{" ", "[x]+1"}, {"=", "x"}, {"C", ""}});
        bench::AddLine(qz::kEndIfCommand);
        bench::AddLine(qz::kLoopEndCommand);
        bench::AddLine(qz::kLoopEndCommand);
        bench::AddLine(qz::kReturnCommand);
      },
      "x", std::to_string(outer * 500));
}

// The array is emptied at the start of every run, so each run appends anew.
void BM_ArrayEntries(benchmark::State& state, int64_t entries) {
  Measure(
      state, entries,
      [&] {
        bench::AddLine(qz::kAssignCommand, {{" ", "QzOV10000"}, {"=", "VAR(a)._SERIALISIERT"}});
        bench::AddCountingLoop(entries);
        bench::AddLine(qz::kAssignCommand, {{" ", "[i]"}, {"=", "VAR(a).[i]"}});
        bench::AddLine(qz::kLoopEndCommand);
        bench::AddLine(qz::kAssignCommand, {{" ", "0"}, {"=", "sum"}});
        BuildLoop(entries, qz::kAssignCommand,
                  {{" ", "[sum]+[Qz.VAR(a).[i]]"}, {"=", "sum"}, {"C", ""}});
      },
      "sum", std::to_string(entries * (entries + 1) / 2));
}

// A search without regard to case, the third field, a replacement and a length
// on every pass, their positions and lengths summed.
void BM_TextOperations(benchmark::State& state, int64_t passes) {
  int64_t sum = 0;
  for (int64_t i = 1; i <= passes; ++i) sum += 7 + 2 * std::to_string(i).size() + 1;
  Measure(
      state, passes,
      [&] {
        bench::AddLine(qz::kAssignCommand, {{" ", "0"}, {"=", "x"}});
        bench::AddCountingLoop(passes);
        bench::AddLine(qz::kTextOperationCommand,
                       {{" ", "Hallo Welt [i]"}, {"D", "welt"}, {"=", "p"}});
        bench::AddLine(qz::kTextOperationCommand,
                       {{" ", "a;b;[i];d"}, {"U", ""}, {"T", ";"}, {"N", "3"}, {"=", "f"}});
        bench::AddLine(qz::kTextOperationCommand,
                       {{" ", "[f]-[f]"}, {"D", "-"}, {"E", "x"}, {"=", "r"}});
        bench::AddLine(qz::kTextOperationCommand, {{" ", "[r]"}, {"F", "L"}, {"=", "l"}});
        bench::AddLine(qz::kAssignCommand, {{" ", "[x]+[p]+[l]"}, {"=", "x"}, {"C", ""}});
        bench::AddLine(qz::kLoopEndCommand);
        bench::AddLine(qz::kReturnCommand);
      },
      "x", std::to_string(sum));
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

void BM_TclIncCalls(benchmark::State& state, int64_t passes) {
  TclProc(state, passes, "proc inc {a} {return [expr {$a + 1}]}", "set x 0", "set x [inc $x]");
}

// The Tcl peer of the others that are not one loop: the proc runs `body` once.
void TclOnce(benchmark::State& state, int64_t passes, const std::string& setup,
             const std::string& body) {
  bench::RunTimedTcl(state, setup + "\nproc measured {} {\nset s [clock microseconds]\n" + body +
                                "\nreturn [expr {[clock microseconds] - $s}]\n}\nputs "
                                "[measured]\n");
  CountPasses(state, passes);
}

void BM_TclFibonacci(benchmark::State& state, int64_t n) {
  TclOnce(state, FibonacciCalls(n),
          "proc fib {n} {\nif {$n < 2} {return $n}\nset a [expr {$n - 1}]\nset b [expr {$n - 2}]\n"
          "return [expr {[fib $a] + [fib $b]}]\n}",
          "fib " + std::to_string(n));
}

void BM_TclStackPositions(benchmark::State& state, int64_t items) {
  const std::string count = std::to_string(items);
  TclOnce(state, items, "",
          "set l {}\nfor {set i 1} {$i <= " + count + "} {incr i} {lappend l $i}\nset sum 0\n" +
              "for {set i 0} {$i < " + count +
              "} {incr i} {set sum [expr {$sum + [lindex $l $i]}]}");
}

void BM_TclNestedLoops(benchmark::State& state, int64_t outer) {
  TclOnce(state, outer * 1000, "",
          "set x 0\nfor {set i 1} {$i <= " + std::to_string(outer) +
              "} {incr i} {\nfor {set j 1} {$j <= 1000} {incr j} {\n"
              "if {$j > 500} {set x [expr {$x + 1}]}\n}\n}");
}

void BM_TclArrayEntries(benchmark::State& state, int64_t entries) {
  const std::string count = std::to_string(entries);
  TclOnce(state, entries, "",
          "for {set i 1} {$i <= " + count + "} {incr i} {set a($i) $i}\nset sum 0\n" +
              "for {set i 1} {$i <= " + count + "} {incr i} {set sum [expr {$sum + $a($i)}]}");
}

void BM_TclTextOperations(benchmark::State& state, int64_t passes) {
  TclProc(state, passes, "", "set x 0",
          "\nset p [expr {[string first welt [string tolower \"Hallo Welt $i\"]] + 1}]\n"
          "set f [lindex [split \"a;b;$i;d\" \";\"] 2]\nset r [string map {- x} \"$f-$f\"]\n"
          "set l [string length $r]\nset x [expr {$x + $p + $l}]\n");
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
QZ_PAIR(BM_IncCalls, BM_TclIncCalls, 100000);
QZ_PAIR(BM_IncCalls, BM_TclIncCalls, 1000000);
QZ_PAIR(BM_Fibonacci, BM_TclFibonacci, 21);
QZ_PAIR(BM_Fibonacci, BM_TclFibonacci, 26);
QZ_PAIR(BM_StackPositions, BM_TclStackPositions, 100000);
QZ_PAIR(BM_StackPositions, BM_TclStackPositions, 1000000);
QZ_PAIR(BM_NestedLoops, BM_TclNestedLoops, 100);
QZ_PAIR(BM_NestedLoops, BM_TclNestedLoops, 1000);
QZ_PAIR(BM_ArrayEntries, BM_TclArrayEntries, 3000);
QZ_PAIR(BM_ArrayEntries, BM_TclArrayEntries, 30000);
QZ_PAIR(BM_TextOperations, BM_TclTextOperations, 10000);
QZ_PAIR(BM_TextOperations, BM_TclTextOperations, 100000);

// Ours beside the proc at both sizes, and ours at the small size beside ours at
// the large one (about ten times as fast when the work grows linearly).
std::vector<bench::Comparison> Comparisons() {
  std::vector<bench::Comparison> all;
  const std::pair<const char*, std::pair<const char*, const char*>> kinds[] = {
      {"CountingLoop", {"1000000", "10000000"}}, {"EmptyLoop", {"1000000", "10000000"}},
      {"FunctionCalls", {"100000", "1000000"}},  {"Appends", {"100000", "1000000"}},
      {"IncCalls", {"100000", "1000000"}},       {"Fibonacci", {"21", "26"}},
      {"StackPositions", {"100000", "1000000"}}, {"NestedLoops", {"100", "1000"}},
      {"ArrayEntries", {"3000", "30000"}},       {"TextOperations", {"10000", "100000"}}};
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
