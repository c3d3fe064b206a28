// Keys typed on a bare script window, with no element to take the focus, as a
// person types them on an X server with a window manager: the quazor binary
// runs the script, xdotool types, and the window's key label reads the typed
// character; Enter shows what was read and ends the program. A screenshot of
// the window (window_keys.png) is saved beside the test binary.
#include <gtest/gtest.h>

#include <chrono>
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

}  // namespace
}  // namespace qz::test
