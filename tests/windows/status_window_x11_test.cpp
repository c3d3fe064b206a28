// The status window of a real program on an X server with a window manager: a
// person presses Esc or clicks Cancel while the script counts in a loop, and the
// label "Status_Abbruch", option R and the variable "Status_KeinAbbruch" decide
// whether the program ends. Photographs of both bar styles are kept as PNGs.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "support/x11_window_info.h"

namespace qz::test {
namespace {

const std::string kWriteText = "\xC2\xAE";  // the file-write command's text option

// Shows the status window, then counts until the label "Status_Abbruch" sets
// "fertig"; after the loop the variable "Status_KeinAbbruch" goes to a file.
std::vector<std::string> Script(const std::vector<std::string>& statusOptions,
                                bool labelKeepsRunning) {
  std::string status = "41\t0\t\t Zeilen werden gez\xC3\xA4hlt";
  for (const std::string& option : statusOptions) status += "\t" + option;
  std::vector<std::string> lines = {
      "^Test",
      "V81",
      ExitCode("3"),
      status,
      Calculate("i", "0"),
      Line("33"),
      Calculate("i", "[i]+1"),
      Line("34", {" [fertig]=1"}),
      Line("8", {" nach.txt", kWriteText + "[Status_KeinAbbruch]", "L"}),
      ExitCode("7"),
      End(),
      Label("Status_Abbruch"),
      Line("8", {" abbruch.txt", kWriteText + "Abbruch", "L"}),
      Assign("fertig", "1"),
  };
  if (labelKeepsRunning) lines.push_back(Assign("Status_KeinAbbruch", "1"));
  lines.push_back(Return());
  return lines;
}

class StatusWindowX11 : public ::testing::Test {
 protected:
  StatusWindowX11() { EXPECT_TRUE(PumpUntil(X11WindowManagerRunning)); }
};

TEST_F(StatusWindowX11, EscAndCancelEndTheProgramUnlessTheScriptObjects) {
  ASSERT_TRUE(kQtOnX11);
  const struct {
    const char* name;
    std::vector<std::string> options;
    bool labelKeepsRunning;
    bool escape;
    const char* shot;
    int exitCode;
  } cases[] = {
      {"Esc ends", {"P30", "FZeile 30 von 100"}, false, true, "status_segmented.png", 3},
      {"R goes on", {"V", "P60", "R"}, false, false, "status_gradient.png", 7},
      {"the label objects", {"P45", "CZ\xC3\xA4hlen", "T"}, true, false, nullptr, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptWindowRun run;
    const std::string caption = c.labelKeepsRunning ? "Z\xC3\xA4hlen" : "Status";
    const QString window =
        run.Start(Script(c.options, c.labelKeepsRunning), QString::fromStdString(caption));
    ASSERT_FALSE(window.isEmpty());
    // The window manager framed it, keeps it out of the taskbar and, with T,
    // above the other windows.
    EXPECT_FALSE(OuterRect(window).isEmpty());
    const std::vector<std::string> states = X11NetWmStates(window.toULongLong());
    const auto has = [&states](const std::string& state) {
      return std::find(states.begin(), states.end(), state) != states.end();
    };
    EXPECT_TRUE(has("_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_EQ(has("_NET_WM_STATE_ABOVE"), c.labelKeepsRunning);
    if (c.shot) {
      PumpFor(std::chrono::milliseconds(300));
      EXPECT_FALSE(SaveWindowShot(window, c.shot, true).isEmpty());
    }
    if (c.escape) {
      EXPECT_TRUE(Xdotool({"windowactivate", "--sync", window}));
      EXPECT_TRUE(Xdotool({"key", "Escape"}));
    } else {
      // The middle of the Cancel button: 3000 twips from the left, 1750 from the top.
      EXPECT_TRUE(ClickAtMm(window, 3000 / 56.692913, 1750 / 56.692913));
    }
    const ScriptRun ended = run.Finished();
    EXPECT_EQ(ended.exitCode, c.exitCode) << ended.err;
    EXPECT_EQ(run.Harness().ReadFile("abbruch.txt"), "Abbruch\r\n");
    EXPECT_EQ(run.Harness().ReadFile("nach.txt"), c.exitCode == 7 ? "0\r\n" : "");
  }
}

// A script that only shows its status window and waits: the window keeps the
// program alive until Esc runs "Status_Abbruch", whose label ends the run. Esc
// pressed again while the label still runs (it waits half a second) runs
// nothing more: the label counts its runs into the exit code.
TEST_F(StatusWindowX11, AShownStatusWindowKeepsTheProgramUntilItsCancelLabelEndsIt) {
  ASSERT_TRUE(kQtOnX11);
  ScriptWindowRun run;
  const QString window =
      run.Start({"^Test", "V81", ExitCode("3"), "41\t0\t\t Bitte warten\tR", Line("31", {"E"}),
                 Label("Status_Abbruch"), Calculate("n", "[n]+1"),
                 Line("8", {" abbruch.txt", kWriteText + "[n]", "A"}), Line("31", {"P0,5"}),
                 ExitCode("10+[n]"), End()},
                "Status");
  ASSERT_FALSE(window.isEmpty()) << "the program ended without its status window";
  PumpFor(std::chrono::milliseconds(500));
  EXPECT_FALSE(SaveWindowShot(window, "status_waiting.png", true).isEmpty());
  EXPECT_TRUE(Xdotool({"windowactivate", "--sync", window}));
  EXPECT_TRUE(Xdotool({"key", "Escape", "sleep", "0.15", "key", "Escape"}));
  const ScriptRun ended = run.Finished();
  EXPECT_EQ(ended.exitCode, 11) << ended.err;
  EXPECT_EQ(run.Harness().ReadFile("abbruch.txt"), "1\r\n");
}

}  // namespace
}  // namespace qz::test
