// The GUI application that takes over from the core one on a real X server: the
// window it shows takes a real click, and what the core loop watched goes on.
#include <gtest/gtest.h>

#include "support/app_handover_probe.h"
#include "support/x11_input.h"

namespace qz::test {

namespace {

TEST(ApplicationHandoverX11, TheFirstWindowTakesARealClick) {
  ASSERT_TRUE(kQtOnX11);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QZ_PROBE_CLICK", "1");
  bool clicked = false;
  const HandoverProbeRun run = RunHandoverProbe(environment, [&clicked](uint64_t window) {
    clicked = Xdotool({"mousemove", "--sync", "--window", QString::number(window), "80", "40",
                       "click", "1"});
  });
  EXPECT_TRUE(clicked);
  // The probe ends with 0 only through the button's click.
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.findings, kAllCarriedOver);
}

}  // namespace
}  // namespace qz::test
