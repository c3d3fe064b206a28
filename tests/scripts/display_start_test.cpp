// The program starts without the display and starts it when a script first needs
// it. A display that cannot be opened shows when that happens: the program says
// so once on stderr. So each script here runs with such a display, and whether it
// said so tells whether the script started the display. The dynamic loader's
// report of the files it loads tells whether the display's parts, and with them
// Qt's GUI libraries, were loaded at all. The program is a copy in a folder of
// its own, as installed without object plug-ins (plugin_discovery_start_test
// runs the built one beside its plug-ins).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

constexpr const char* kNote = "quazor: cannot open the display";
constexpr const char* kGuiLibrary = "libQt6Gui.so";

TEST(DisplayStart, OnlyWhatNeedsTheDisplayStartsIt) {
  const struct {
    const char* what;
    std::vector<std::string> lines;
    bool startsDisplay;
  } cases[] = {
      {"a script that only computes", {Calculate("x", "6*7"), Assign("y", "[x]")}, false},
      {"a script that passes a label and ends a condition",
       {Calculate("x", "6*7"), If("[x]=42"), Assign("y", "ja"), EndIf(), Label("Weiter"),
        Assign("z", "[y]")},
       false},
      {"a box the automated mode answers", {Line("5", {"MFertig", "C"})}, false},
      {"a script that sets its exit code", {Assign("SYSTEM.EXITCODE", "0")}, false},
      {"a window", {Line("39", {" Anzeige", "W100", "H60"})}, true},
      {"a keyword that reads the clipboard", {Assign("x", "[CLIPBOARD]")}, true},
      {"a writer of the window part", {Assign("ANIMATIONSINTERVALL", "50")}, true},
  };
  ScriptHarness harness;
  harness.SetEnvironment("QT_QPA_PLATFORM", "");
  harness.SetEnvironment("WAYLAND_DISPLAY", "");
  harness.SetEnvironment("DISPLAY", ":999");
  harness.SetEnvironment("LD_DEBUG", "files");
  const std::string program = harness.Folder() + "quazor";
  std::filesystem::copy_file(QUAZOR_BINARY, program);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = {"^Test", "V81"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    lines.push_back(End());
    const ScriptRun run = harness.Run({harness.WriteScript("t.QZ4", lines)}, program);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find(kNote) != std::string::npos, c.startsDisplay) << run.err;
    EXPECT_EQ(run.err.find(kGuiLibrary) != std::string::npos, c.startsDisplay);
  }
}

}  // namespace
}  // namespace qz::test
