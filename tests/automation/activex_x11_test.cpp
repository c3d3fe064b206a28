// Hosted controls used as a person uses them, on a real X server: xdotool
// clicks the test plug-in's button control on a script's window, and the
// script's "_Click" label reads the event's name; the example script's traffic
// light is clicked and its label element follows. Screenshots of both windows
// are saved beside the test binary (activex_button.png, activex_example.png).
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/text.h"
#include "support/event_pump.h"
#include "support/example_script.h"
#include "support/script_harness.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "support/x11_window_info.h"

namespace qz::test {
namespace {

TEST(ActiveXX11, ClickingTheButtonControlRunsItsClickLabel) {
  ASSERT_TRUE(PumpUntil(X11WindowManagerRunning));
  ScriptWindowRun run;
  const QString window = run.Start(
      {
          "^Knopf",
          "V81",
          Line("39", {" Steuerelement", "GKnopf", "X40", "Y30", "W100", "H60"}),
          Line("9",
               {"IB", "KQuazorTest.Button", "X10", "Y10", "W40", "H12", "+Caption=Drück mich"}),
          Line("9", {"IL", "KQuazorTest.Label", "X10", "Y30", "W-10", "H10"}),
          Assign("ACTIVEX(L).Caption", "Ein Etikett aus dem Plug-in"),
          Line("31", {"E"}),
          Label("Anzeige(Knopf)_Element_B_Click"),
          Trace("[Qz.ACTIVEX.EREIGNIS]/[Qz.ACTIVEX.PARAMETERANZAHL]/[Qz.ACTIVEX(B).Caption]"),
          ShowTraceAndEnd(),
      },
      "Steuerelement");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(500));
  EXPECT_FALSE(SaveWindowShot(window, "activex_button.png").isEmpty());
  ASSERT_TRUE(ClickAtMm(window, 30, 16));
  EXPECT_EQ(ShownTrace(run.Finished()), "Click/0/Drück mich;");
}

TEST(ActiveXX11, TheExampleLightChangesWhenClicked) {
  ASSERT_TRUE(PumpUntil(X11WindowManagerRunning));
  std::vector<std::string> lines = ExampleScriptLines("activex_controls.QZ4");
  // Once the light changed, its label reports the label elements, waits a
  // moment for the screenshot and ends.
  const auto changed =
      std::find(lines.begin(), lines.end(), Label("Anzeige(Beispiel)_Element_Ampel_Gewechselt"));
  ASSERT_NE(changed, lines.end());
  lines.insert(changed + 2, {Trace("[Qz.Anzeige.ELEMENT(Farbe).TEXT]"),
                             Trace("[Qz.Anzeige.ELEMENT(Summe).TEXT]"), Line("31", {"P1.5"}),
                             ShowTraceAndEnd()});
  ScriptWindowRun run;
  const QString window = run.Start(lines, "Ampel und Rechner");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(500));
  ASSERT_TRUE(ClickAtMm(window, 22, 30));
  PumpFor(std::chrono::milliseconds(500));
  EXPECT_FALSE(SaveWindowShot(window, "activex_example.png").isEmpty());
  EXPECT_EQ(ShownTrace(run.Finished()), "Farbe: Gelb;2 + 3 = 5;");
}

}  // namespace
}  // namespace qz::test
