// Scripts that move, fade and close foreign windows, move the pointer and
// click, and loop over windows, run where no X server is: nothing is found,
// nothing is done, and every line runs on to the next.
#include <gtest/gtest.h>

#include <string>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

TEST(ForeignWindowScripts, WithoutADisplayEveryCommandRunsOnToTheNextLine) {
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines({
      Trace("a"),
      Line("30", {"T*", "X10", "C"}),
      Line("30", {"NNeu", "P50", "X1e12", "W-5", "Z", "A"}),
      Line("30", {"T#NUMMER=0", "M"}),
      Line("30", {"T#NUMMER=123456", "R", "A"}),
      Line("30", {"T#POSITION=10", "I"}),
      Line("30", {"T#XYZ=1", "N" + std::string(400, 'x')}),
      Trace("b"),
      Line("37", {"N", "S", "X10", "Y20", "T1"}),
      Line("37", {"B", "Zfehlt.cur", "S", "X0.5", "T4", "V"}),
      Line("37", {"Z", "S", "T7", "U"}),
      Line("37", {"B", "1", "W", "S", "T0", "X1e12"}),
      Trace("c"),
      Line("33", {"Zw", "X6", "P*"}),
      Trace("[w]"),
      Line("34"),
      Trace("[AKTFENSTER]|[AKTFENSTERNUMMER]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run), "a;b;c;|0;") << run.err;
}

}  // namespace
}  // namespace qz::test
