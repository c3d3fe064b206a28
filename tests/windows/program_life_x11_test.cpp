// A program whose last window is closed by hand while its "Schließen" label sets
// PROGRAMMNICHTBEENDEN, through the real program on an X server with a window
// manager: a running script timer keeps it alive and its label runs on; with
// nothing left that could run a label, it ends at once with exit code 0 instead
// of living on invisibly.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/script_harness.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_window_info.h"

namespace qz::test {
namespace {

const std::string kCaption = "Lebt weiter";
const std::string kText = "\xC2\xAE";  // the file-write command's text option

// Finds the window by its title, activates it and presses Alt+F4 there, as a
// person closes a window from the keyboard.
bool CloseWithKeyboard(const std::string& title) {
  return Xdotool({"search", "--sync", "--name", QString::fromStdString("^" + title + "$"),
                  "windowactivate", "--sync"}) &&
         Xdotool({"key", "alt+F4"});
}

// The window, a "Schließen" label that keeps the program and notes that it ran
// (in a file, as no box may be left to show), and, when wanted, a script timer
// that ticks every 100 ms; the main flow then waits endlessly, which keeps
// nothing alive by itself.
std::vector<std::string> Script(bool timer) {
  std::vector<std::string> lines = {
      "^Test",
      "V81",
      Line("39", {" " + kCaption, "X20", "Y30", "W80", "H40"}),
  };
  if (timer) {
    lines.push_back(Assign("TIMER(Takt).EREIGNIS", "Tick"));
    lines.push_back(Assign("TIMER(Takt).ENDLOS", "1"));
    lines.push_back(Assign("TIMER(Takt).START", "100"));
  }
  const std::vector<std::string> rest = {
      Line("31", {"E"}),
      Label("Anzeige_Schlie\xC3\x9F"
            "en"),
      Assign("PROGRAMMNICHTBEENDEN", "1"),
      Assign("zu", "1"),
      Line("8", {" zu.txt", kText + "zu", "L"}),
      Trace("zu"),
      Return(),
      Label("Tick"),
      If("[zu] = 1"),
      Trace("weiter"),
      ExitCode("5"),
      ShowTraceAndEnd(),
      EndIf(),
      Return(),
  };
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

class ProgramLifeX11 : public ::testing::Test {
 protected:
  ProgramLifeX11() { EXPECT_TRUE(PumpUntil(X11WindowManagerRunning)); }
  ScriptHarness harness_;
};

TEST_F(ProgramLifeX11, AfterTheLastWindowOnlyWhatCanRunALabelKeepsTheProgram) {
  ASSERT_TRUE(kQtOnX11);
  const struct {
    bool timer;
    int exitCode;
    std::vector<std::string> boxes;
  } cases[] = {
      {true, 5, {"zu;weiter;"}},
      {false, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timer ? "with a timer" : "with nothing left");
    std::filesystem::remove(harness_.Folder() + "zu.txt");
    harness_.WriteScript("t.QZ4", Script(c.timer));
    std::unique_ptr<QProcess> program = harness_.StartOnDisplay({"t.QZ4"});
    EXPECT_TRUE(CloseWithKeyboard(kCaption));
    const ScriptRun run = harness_.Finish(*program);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(harness_.ReadFile("zu.txt"), "zu\r\n");
    std::vector<std::string> boxes;
    for (const DialogEntry& box : run.dialogs) boxes.push_back(box.text);
    EXPECT_EQ(boxes, c.boxes);
  }
}

}  // namespace
}  // namespace qz::test
