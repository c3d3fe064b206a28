// The program starts without the display and starts it when a script first needs
// it. A display that cannot be opened shows when that happens: the program says
// so once on stderr. So each script here runs with such a display, and whether it
// said so tells whether the script started the display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

constexpr const char* kNote = "quazor: cannot open the display";

TEST(DisplayStart, OnlyWhatNeedsTheDisplayStartsIt) {
  const struct {
    const char* what;
    std::vector<std::string> lines;
    bool startsDisplay;
  } cases[] = {
      {"a script that only computes", {Calculate("x", "6*7"), Assign("y", "[x]")}, false},
      {"a box the automated mode answers", {Line("5", {"MFertig", "C"})}, false},
      {"a window", {Line("39", {" Anzeige", "W100", "H60"})}, true},
      {"a keyword that reads the clipboard", {Assign("x", "[CLIPBOARD]")}, true},
      {"a writer of the window part", {Assign("ANIMATIONSINTERVALL", "50")}, true},
  };
  ScriptHarness harness;
  harness.SetEnvironment("QT_QPA_PLATFORM", "");
  harness.SetEnvironment("WAYLAND_DISPLAY", "");
  harness.SetEnvironment("DISPLAY", ":999");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = c.lines;
    lines.push_back(End());
    const ScriptRun run = harness.RunLines(lines);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find(kNote) != std::string::npos, c.startsDisplay) << run.err;
  }
}

}  // namespace
}  // namespace qz::test
