// The table of first_display_use_test on an X server with a window manager: a
// line that needs the display, as a script's first use of it, starts the display
// and does its work; nothing aborts.
#include <gtest/gtest.h>

#include <QProcess>
#include <memory>

#include "support/event_pump.h"
#include "support/first_display_uses.h"
#include "support/x11_window_info.h"

namespace qz::test {
namespace {

TEST(FirstDisplayUseX11, EachLineThatNeedsTheDisplayStartsItAndDoesItsWork) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs the test display";
  ASSERT_TRUE(PumpUntil(X11WindowManagerRunning));
  for (const FirstDisplayUse& use : FirstDisplayUses()) {
    SCOPED_TRACE(use.what);
    ScriptHarness harness;
    harness.SetEnvironment("QT_QPA_PLATFORM", "xcb");
    WriteFirstDisplayUseFixtures(harness);
    harness.WriteScript("t.QZ4", FirstDisplayUseScript(use));
    const std::unique_ptr<QProcess> process = harness.StartOnDisplay({"t.QZ4"});
    const ScriptRun run = harness.Finish(*process);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("QWidget"), std::string::npos) << run.err;
    EXPECT_EQ(ShownTrace(run), use.trace);
  }
}

}  // namespace
}  // namespace qz::test
