// The status window of a real program on an X server with a window manager: a
// person presses Esc or clicks Cancel while the script counts in a loop, and the
// label "Status_Abbruch", option R and the variable "Status_KeinAbbruch" decide
// whether the program ends. Photographs of both bar styles are kept as PNGs.
#include <gtest/gtest.h>

#include <QRect>
#include <QString>
#include <algorithm>
#include <chrono>
#include <fstream>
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

// Cancel as a person presses it: Esc on the activated window, or a click in
// the middle of the button (3000 twips from the left, 1750 from the top).
bool PressCancel(const QString& window, bool escape) {
  if (escape) {
    return Xdotool({"windowactivate", "--sync", window}) && Xdotool({"key", "Escape"});
  }
  return ClickAtMm(window, 3000 / 56.692913, 1750 / 56.692913);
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
    EXPECT_TRUE(PressCancel(window, c.escape));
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

// A window shown modally ("Q", as programs show their main window; else shown
// while the script waits for events) with a button whose label shows the
// status window and counts in a loop; with "box", the loop shows a message box
// once the file "fehler.txt" is there. Cancel runs "Status_Abbruch", which ends
// the loop, and the program ends as a user's abort: the lines after the modal
// show do not run.
std::vector<std::string> ModalScript(bool modal, bool box) {
  std::vector<std::string> lines = OneButtonWindowScript("Haupt", "Los", "Los", modal);
  lines.insert(lines.end(), {
                                Label("Anzeige_Element_Los_Klick"),
                                "41\t0\t\t Dateien werden umbenannt\tP10",
                                Line("33"),
                                Calculate("i", "[i]+1"),
                            });
  if (box) {
    lines.insert(lines.end(), {If("[Qz.DATEI.EXISTIERT fehler.txt]<>0"),
                               Line("3", {" Datei gesperrt", "TFehler"}), EndIf()});
  }
  lines.insert(lines.end(), {
                                Line("34", {" [fertig]=1"}),
                                Line("8", {" nach.txt", kWriteText + "[i]", "L"}),
                                Return(),
                                Label("Status_Abbruch"),
                                Line("8", {" abbruch.txt", kWriteText + "Abbruch", "L"}),
                                Assign("fertig", "1"),
                                Return(),
                            });
  return lines;
}

QString StartModalRun(ScriptWindowRun& run, bool modal, bool box) {
  // Real boxes, on the screen, that a person answers.
  run.Harness().SetEnvironment("QUAZOR_DIALOG_LOG", "");
  run.Harness().SetEnvironment("QUAZOR_DIALOG_ANSWERS", "");
  const QString main = run.Start(ModalScript(modal, box), QStringLiteral("Haupt"));
  if (main.isEmpty()) return {};
  // The middle of the button "Los".
  if (!ClickAtMm(main, 25, 11)) return {};
  return ShownWindow(QStringLiteral("Status"));
}

// The status window is the script's own progress window: it takes Cancel, by a
// click or by Esc, whatever window is modal, the script's main window or a box
// shown over it; the box does not lie over the status window, also when the
// status window was the active one. The window
// manager's close (Alt+F4) does not take it away while the script runs.
TEST_F(StatusWindowX11, CancelWorksUnderAModalWindowAndABoxOverIt) {
  ASSERT_TRUE(kQtOnX11);
  const struct {
    const char* name;
    bool modal;
    bool box;
    bool escape;
    bool closeFirst;
    const char* shot;
  } cases[] = {
      {"click", true, false, false, false, "status_over_modal.png"},
      {"Esc after Alt+F4", true, false, true, true, nullptr},
      {"click with a box", true, true, false, false, "status_under_box.png"},
      {"a box without a modal window", false, true, true, false, "status_beside_box.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptWindowRun run;
    const QString status = StartModalRun(run, c.modal, c.box);
    ASSERT_FALSE(status.isEmpty());
    if (c.box) {
      // The person watches the status window when the box comes: the box
      // would be its own and centred on it.
      EXPECT_TRUE(Xdotool({"windowactivate", "--sync", status}));
      std::ofstream(run.Harness().Folder() + "fehler.txt") << "gesperrt";
      const QString box = ShownWindow(QStringLiteral("Fehler"));
      ASSERT_FALSE(box.isEmpty());
      PumpFor(std::chrono::milliseconds(300));
      EXPECT_FALSE(OuterRect(box).intersects(OuterRect(status)))
          << "the box lies over the status window";
    }
    PumpFor(std::chrono::milliseconds(300));
    if (c.shot) {
      EXPECT_FALSE(SaveScreenShot(c.shot).isEmpty());
    }
    if (c.closeFirst) {
      EXPECT_TRUE(Xdotool({"windowactivate", "--sync", status}));
      EXPECT_TRUE(Xdotool({"key", "alt+F4"}));
      PumpFor(std::chrono::milliseconds(300));
      EXPECT_EQ(VisibleWindow(QStringLiteral("Status")), status);
    }
    EXPECT_TRUE(PressCancel(status, c.escape));
    const ScriptRun ended = run.Finished();
    EXPECT_EQ(ended.exitCode, 3) << ended.err;
    EXPECT_EQ(run.Harness().ReadFile("abbruch.txt"), "Abbruch\r\n");
    EXPECT_EQ(run.Harness().ReadFile("nach.txt"), "");
  }
}

// A copy shows the status window, then the script shows its settings window
// modally ("Q") while the status window is still up, as a backup program does:
// both would come up centred on the screen. The status window stays in sight
// above the modal window, so a person clicks its Cancel, which ends the program
// as a user's abort ("Status_Abbruch" runs, the lines after the modal show do
// not).
TEST_F(StatusWindowX11, AWindowShownModallyOverTheStatusWindowLeavesItsCancelInSight) {
  ASSERT_TRUE(kQtOnX11);
  const struct {
    const char* name;
    const char* size;
    const char* shot;
  } cases[] = {
      {"a small window", "W120\tH80", "status_above_modal.png"},
      {"a window larger than the status window on every side", "W260\tH200", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptWindowRun run;
    std::ofstream(run.Harness().Folder() + "a.txt") << "eins";
    const std::string settings = Line("39", {" Einstellungen", "GEinst"}) + "\t" + c.size;
    const QString modal = run.Start(
        {
            "^Test",
            "V81",
            ExitCode("3"),
            Line("12", {" a.txt", "\xC2\xAEziel\\", "TSicherung l\xC3\xA4uft", "P50"}),
            settings,
            Line("38", {" OK", "IOK", "X5", "Y5", "W40", "H12"}),
            Line("39", {"GEinst", "Q"}),
            Line("8", {" nach.txt", kWriteText + "weiter", "L"}),
            End(),
            Label("Status_Abbruch"),
            Line("8", {" abbruch.txt", kWriteText + "Abbruch", "L"}),
            Return(),
        },
        QStringLiteral("Einstellungen"));
    ASSERT_FALSE(modal.isEmpty());
    const QString status = VisibleWindow(QStringLiteral("Status"));
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(run.Harness().ReadFile("ziel/a.txt"), "eins");
    // The person works in the modal window first, which the window manager
    // raises on the click.
    EXPECT_TRUE(ClickAtMm(modal, 5, 70));
    PumpFor(std::chrono::milliseconds(300));
    if (c.shot) {
      EXPECT_FALSE(SaveScreenShot(c.shot).isEmpty());
    }
    // Where Cancel lies on the screen, the status window is the one a click
    // reaches: covered by the modal window, the click would go to that one
    // and the program would not end.
    EXPECT_TRUE(PressCancel(status, false));
    const ScriptRun ended = run.Finished();
    EXPECT_EQ(ended.exitCode, 3) << ended.err;
    EXPECT_EQ(run.Harness().ReadFile("abbruch.txt"), "Abbruch\r\n");
    EXPECT_EQ(run.Harness().ReadFile("nach.txt"), "");
  }
}

}  // namespace
}  // namespace qz::test
