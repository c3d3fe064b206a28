// Keys typed on a bare script window, with no element to take the focus, as a
// person types them on an X server with a window manager: the quazor binary
// runs the script, xdotool types, and the window's key label reads the typed
// character; Enter shows what was read and ends the program. A screenshot of
// the window (window_keys.png) is saved beside the test binary.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"

namespace qz::test {
namespace {

TEST(WindowKeysX11, TheTypedCharacterReachesABareWindow) {
  ASSERT_TRUE(kQtOnX11);
  ScriptWindowRun run;
  const QString window = run.Start(
      {
          "^Tasten",
          "V81",
          Line("39", {" Tasten", "X40", "Y30", "W80", "H50"}),
          Line("31", {"E"}),
          Label("Anzeige_Taste_13"),
          ShowTraceAndEnd(),
          Label("Anzeige_Taste"),
          Trace("[Anzeige.TASTE]/[Anzeige.TASTENCODE]"),
          Return(),
      },
      "Tasten");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_FALSE(SaveWindowShot(window, "window_keys.png", true).isEmpty());
  // The key code is the key's, the character the one typed, with Shift or not.
  ASSERT_TRUE(Xdotool({"type", "--delay", "60", "xX5"}));
  ASSERT_TRUE(Xdotool({"key", "Return"}));
  EXPECT_EQ(ShownTrace(run.Finished()), "x/88;X/88;5/53;");
}

// A key that the focused list does not take goes on to the window as the same
// event. The key label selects an entry and disables the list, so the focus is
// no longer on an element when the key comes back to the window (in a picture
// viewer the window had lost the toolkit's activation): the labels of a key run
// once for each key down and once for its key up all the same. A key held down
// repeats its key down, each repeat one run, and goes up once.
TEST(WindowKeysX11, AKeyThatAnElementPassesOnRunsItsLabelsOnce) {
  ASSERT_TRUE(kQtOnX11);
  ScriptWindowRun run;
  const std::string folder = run.Harness().Folder() + "bilder/";
  std::filesystem::create_directory(folder);
  for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
    std::ofstream(folder + name) << name;
  }
  const QString window = run.Start(
      {
          "^Tasten",
          "V81",
          Line("39", {" Tasten", "GHaupt", "X40", "Y30", "W100", "H60"}),
          Line("52", {" Liste", "R", "I" + folder + "*.*", "X2", "Y2", "W45", "H40"}),
          Line("39", {"GHaupt", "Q"}),
          End(),
          Label("Anzeige_Taste_Unten_39"),
          Calculate("k", "[k]+1"),
          Line("52", {" Liste", "N", "A3"}),
          Assign("Anzeige(Haupt).ELEMENT(Liste).EIGENSCHAFTEN", "ENABLED=0"),
          Assign("Anzeige(Haupt).TITEL", "K[k]"),
          Return(),
          Label("Anzeige_Taste_Oben_39"),
          Trace("K[k]"),
          Return(),
          Label("Anzeige_Taste_Unten_40"),
          Calculate("u", "[u]+1"),
          Return(),
          Label("Anzeige_Taste_Oben_40"),
          If("[u]>1"),
          Trace("wiederholt"),
          EndIf(),
          Return(),
          Label("Anzeige_Taste_Unten_27"),
          ShowTraceAndEnd(),
      },
      "Tasten");
  ASSERT_FALSE(window.isEmpty());
  for (int press = 0; press < 3; ++press) {
    ASSERT_TRUE(Xdotool({"key", "Right"}));
    PumpFor(std::chrono::milliseconds(200));
  }
  EXPECT_EQ(XdotoolOutput({"getwindowname", window}), QStringLiteral("K3"));
  EXPECT_FALSE(SaveWindowShot(window, "window_keys_once.png", true).isEmpty());
  // Down held for a second: the server repeats it after its delay.
  ASSERT_TRUE(Xdotool({"keydown", "Down", "sleep", "1.2", "keyup", "Down"}));
  PumpFor(std::chrono::milliseconds(200));
  ASSERT_TRUE(Xdotool({"key", "Escape"}));
  EXPECT_EQ(ShownTrace(run.Finished()), "K1;K2;K3;wiederholt;");
}

}  // namespace
}  // namespace qz::test
