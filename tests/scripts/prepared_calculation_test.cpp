// Calculations and conditions on every pass of a loop, in real runs: a variable
// that a called label sets to a number, a text, an expression and a negative
// number in turn is read as it stands on the pass after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

TEST(PreparedCalculationRun, EachPassReadsTheValueAsItStandsThen) {
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines({
      Assign("v1", "41"),
      Assign("v2", "abc"),
      Assign("v3", "2*3"),
      Assign("v4", "-3"),
      Assign("v5", "7"),
      Line("33", {"Zi", "S1", "E5"}),
      Line("44", {" Setze"}),
      Calculate("y", "[x]+1"),
      Trace("[y]"),
      If("[y]>5"),
      Trace("gross"),
      EndIf(),
      Calculate("z", "[y]*[x]-[i]"),
      Trace("[z]"),
      Line("34"),
      Calculate("k", "0"),
      Line("33"),
      Calculate("k", "[k]+1"),
      Trace("u[k]"),
      Line("34", {" [k]>=3"}),
      ShowTraceAndEnd(),
      Label("Setze"),
      Assign("x", "[v[i]]"),
      Return(),
  });
  // "abc+1" is 1, "2*3+1" is 7, "1*abc-2" is -2, "7*2*3-3" is 39; then a loop
  // until k reaches 3.
  EXPECT_EQ(ShownTrace(run), "42;gross;1721;1;-2;7;gross;39;-2;2;8;gross;51;u1;u2;u3;");
}

}  // namespace
}  // namespace qz::test
