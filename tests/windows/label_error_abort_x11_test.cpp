// Abort in an error box that a button's label raised, on a real X server with a
// window manager: the person's choice ends the program as a user's abort, as it
// does in the main run. "Programm_Abbruch" runs and the windows go; none stays
// up that no longer answers. The program's main window is shown modally ("Q")
// or the main run waits for events; the label's copy fails because its target
// folder is a file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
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

const std::string kAbortWriteText = "\xC2\xAE";  // the file-write command's text option

std::vector<std::string> BackupScript(bool modal) {
  std::vector<std::string> lines = OneButtonWindowScript("Sicherung", "Sichern", "Sichern", modal);
  lines.insert(lines.end(),
               {
                   Label("Anzeige_Element_Sichern_Klick"),
                   Line("12", {" quelle\\*", kAbortWriteText + "ziel\\"}),
                   Line("8", {" nach.txt", kAbortWriteText + "weiter", "L"}),
                   Return(),
                   Label("Programm_Abbruch"),
                   Line("8", {" abbruch.txt", kAbortWriteText + "[Qz.SKRIPT.ENDEGRUND]", "L"}),
                   Line("8", {" abbruch.txt", kAbortWriteText + "ganz", "A"}),
                   Return(),
               });
  return lines;
}

TEST(LabelErrorAbortX11, AbortInABoxOfAButtonsLabelEndsTheProgramAsAUserAbort) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_TRUE(PumpUntil(X11WindowManagerRunning));
  for (const bool modal : {true, false}) {
    SCOPED_TRACE(modal ? "a modal main window" : "a wait for events");
    ScriptWindowRun run;
    ScriptHarness& harness = run.Harness();
    // Real boxes, on the screen, that the person answers.
    harness.SetEnvironment("QUAZOR_DIALOG_LOG", "");
    harness.SetEnvironment("QUAZOR_DIALOG_ANSWERS", "");
    std::filesystem::create_directory(harness.Folder() + "quelle");
    std::ofstream(harness.Folder() + "quelle/a.txt") << "eins";
    std::ofstream(harness.Folder() + "ziel") << "a file where the target folder should be";
    const QString window = run.Start(BackupScript(modal), QStringLiteral("Sicherung"));
    ASSERT_FALSE(window.isEmpty());
    // The middle of the button "Sichern".
    EXPECT_TRUE(ClickAtMm(window, 25, 11));
    const QString box = ShownWindow(QStringLiteral("Fehler beim Anlegen des Verzeichnisses"));
    ASSERT_FALSE(box.isEmpty());
    PumpFor(std::chrono::milliseconds(300));
    if (modal) {
      EXPECT_FALSE(SaveScreenShot("label_error_box.png").isEmpty());
    }
    // Abbrechen, by its access key.
    EXPECT_TRUE(Xdotool({"windowactivate", "--sync", box}));
    EXPECT_TRUE(Xdotool({"key", "--clearmodifiers", "alt+a"}));
    const ScriptRun ended = run.Finished();
    EXPECT_EQ(ended.exitCode, 3) << ended.err;
    // The abort label ran in full, and the label's line after the copy did not.
    EXPECT_EQ(harness.ReadFile("abbruch.txt"), "1\r\nganz\r\n");
    EXPECT_EQ(harness.ReadFile("nach.txt"), "");
  }
}

}  // namespace
}  // namespace qz::test
