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

// Nothing is made before something needs an application; then the core
// application, or the display's as the first, is made once, and what waited for
// it runs once. Work left for the first events runs when events first flow: not
// when the core application is made, at once when the display's takes over.
TEST(ApplicationHandover, TheApplicationIsMadeOnFirstNeedAndOnce) {
  const struct {
    const char* first;
    const char* findings;
  } rows[] = {
      {"core", "made 2 due 0/1 same 1 gui 0"},
      {"display", "made 2 due 1/1 same 1 gui 1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.first);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QZ_PROBE_FIRST", row.first);
    const HandoverProbeRun run = RunHandoverProbe(environment);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.findings, row.findings);
  }
}

}  // namespace
}  // namespace qz::test
