// Assignments in real runs: option B ends a path with one separator, the one
// the path is written with, so a Windows path stays whole and a native path
// stays native.
#include <gtest/gtest.h>

#include <string>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string WithSeparator(const std::string& variable, const std::string& value) {
  return Line("22", {" " + value, "=" + variable, "B"});
}

TEST(AssignmentRun, OptionBEndsAPathWithTheSeparatorItIsWrittenWith) {
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines({
      WithSeparator("w", "C:\\Daten"),
      WithSeparator("n", "/tmp/x"),
      WithSeparator("e", "C:\\Daten\\"),
      Trace("[w]|[n]|[e]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run), "C:\\Daten\\|/tmp/x/|C:\\Daten\\;") << run.err;
}

// A calculated value is stored as the run time writes numbers: whole numbers
// of every size digit for digit, from 1E+15 on and for fractions with 15
// significant digits and the locale's decimal mark, written over a value of
// more or fewer digits, and under a name with blanks around it the general way.
TEST(AssignmentRun, CalculatedNumbersAreWrittenAsTheRunTimeWritesNumbers) {
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines({
      Calculate("a", "123456789*1000000"),
      Calculate("b", "[a]*10"),
      Calculate("c", "0-[a]"),
      Calculate("d", "1/3"),
      Calculate("e", "0-0"),
      Calculate("f", "99"),
      Calculate("f", "[f]+1"),
      Trace("[a]|[b]|[c]|[d]|[e]|[f]"),
      Calculate("f", "[f]-101"),
      Calculate("g", "0-999999999999999"),
      Trace("[f]|[g]"),
      Calculate("g", "[g]-1"),
      Calculate("a", "7"),
      Calculate("c", "[c]/1000"),
      Line("22", {" 5*5", "= i ", "C"}),
      Trace("[g]|[a]|[c]|[i]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run),
            "123456789000000|1,23456789E+15|-123456789000000|0,333333333333333|0|100;"
            "-1|-999999999999999;-1E+15|7|-123456789000|25;")
      << run.err;
}

// Long target names without references, stored on every pass of a loop while
// a function called in the value stores under long names of its own and under
// the caller's: each store reaches the name its own line gives.
TEST(AssignmentRun, LongTargetNamesReachTheirVariablesOnEveryPass) {
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines({
      Assign("STAPEL(s).L\xD6SCHEN", ""),
      Line("33", {"Zi", "S1", "E40"}),
      Assign("EinSehrLangerZielname", "[Qz.FUNKTION.Setzt [i]]"),
      Assign("STAPEL(s).AUFLEGEN", "[EinSehrLangerZielname]"),
      Line("34"),
      Trace("[EinSehrLangerZielname]|[Qz.STAPEL(s).ANZAHL]|[Qz.STAPEL(s).WERT 40]"),
      Trace("[EinLangerNameDerFunktion]"),
      ShowTraceAndEnd(),
      Label("FUNKTION.Setzt(a)"),
      Assign("EinLangerNameDerFunktion", "innen[a]"),
      Assign("EinSehrLangerZielname", "fremd"),
      Line("45", {"A[EinLangerNameDerFunktion]:[EinSehrLangerZielname]"}),
  });
  EXPECT_EQ(ShownTrace(run), "innen40:fremd|40|innen40:fremd;;") << run.err;
}

}  // namespace
}  // namespace qz::test
