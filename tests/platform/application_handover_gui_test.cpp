// The program starts on Qt Core and the GUI application takes over when a script
// first needs the display, here from inside the core application's event loop:
// timers (also of the application's own children), socket notifiers, a running
// process, a listening local server, a posted call and the dispatcher's signals
// all go on under the GUI application.
#include <gtest/gtest.h>

#include "support/app_handover_probe.h"

namespace qz::test {
namespace {

TEST(ApplicationHandover, WhatTheCoreLoopWatchedGoesOnUnderTheGuiApplication) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.remove("QZ_PROBE_CLICK");
  const HandoverProbeRun run = RunHandoverProbe(environment);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.findings, kAllCarriedOver);
}

}  // namespace
}  // namespace qz::test
