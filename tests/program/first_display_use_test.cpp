// A line that needs the display, as a script's first use of it, starts the
// display whatever layer it reaches the display through (a command of the
// windows, a service the copy or the file search calls, a system variable, a
// label watched from the start) and does its work; nothing aborts. Without a
// display here; first_display_use_x11_test runs the same table on an X server.
#include <gtest/gtest.h>

#include "support/first_display_uses.h"

namespace qz::test {
namespace {

TEST(FirstDisplayUse, EachLineThatNeedsTheDisplayStartsItAndDoesItsWork) {
  for (const FirstDisplayUse& use : FirstDisplayUses()) {
    SCOPED_TRACE(use.what);
    ScriptHarness harness;
    WriteFirstDisplayUseFixtures(harness);
    harness.WriteScript("t.QZ4", FirstDisplayUseScript(use));
    const ScriptRun run = harness.Run({"t.QZ4"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("QWidget"), std::string::npos) << run.err;
    EXPECT_EQ(ShownTrace(run), use.trace);
  }
}

}  // namespace
}  // namespace qz::test
