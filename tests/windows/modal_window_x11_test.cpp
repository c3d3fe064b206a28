// A window shown by one window line and made modal by the next, on a real X
// server with a window manager: the window must come up (mapped, framed, marked
// modal for the window manager) however quickly the second line follows the
// first, and while it is up a click on the button of the program's other window
// must not reach that button. Once the person closes the modal window with the
// keyboard, the program goes on and the same click does reach the button: the
// trace holds the step after the wait first and the click second. The modal
// window is saved beside the test binary (modal_window.png).
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "support/x11_window_info.h"

namespace qz::test {
namespace {

// The button "Zählen" of the window "Hinten" lies 5 mm from its client area's
// corner, 40 x 12 mm; its middle is clicked.
constexpr double kButtonMiddleX = 25;
constexpr double kButtonMiddleY = 11;

std::vector<std::string> ModalScript() {
  return {
      "^Modal",
      "V81",
      Line("39", {" Hinten", "GHinten", "X5", "Y5", "W60", "H50"}),
      Line("38", {" Zählen", "IZaehlen", "X5", "Y5", "W40", "H12"}),
      Line("39", {" Vorne", "GVorne", "X80", "Y5", "W160", "H110"}),
      Line("38", {" Vorne wartet", "IHinweis", "L", "X5", "Y5", "W150", "H65"}),
      Line("39", {"GVorne", "Q"}),
      Trace("frei"),
      Line("31", {"E"}),
      Label("Anzeige(Hinten)_Element_Zaehlen_Klick"),
      Trace("Klick"),
      ShowTraceAndEnd(),
  };
}

TEST(ModalWindowX11, AWindowMadeModalByTheNextLineComesUpAndHoldsTheOthers) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_TRUE(PumpUntil(X11WindowManagerRunning));
  ScriptWindowRun run;
  const QString modal = run.Start(ModalScript(), "Vorne");
  ASSERT_FALSE(modal.isEmpty()) << "the modal window never came up";
  ASSERT_TRUE(PumpUntil([&] { return !OuterRect(modal).isEmpty(); })) << "it was never framed";
  const std::vector<std::string> states = X11NetWmStates(modal.toULongLong());
  EXPECT_TRUE(std::ranges::find(states, "_NET_WM_STATE_MODAL") != states.end())
      << "the window manager was not told the window is modal";
  const QString other = XdotoolOutput({"search", "--onlyvisible", "--name", "^Hinten$"});
  ASSERT_FALSE(other.isEmpty());
  ASSERT_FALSE(SaveWindowShot(other, "modal_window_other.png", true).isEmpty());
  PumpFor(std::chrono::milliseconds(300));
  ASSERT_FALSE(SaveWindowShot(modal, "modal_window.png", true).isEmpty());

  // The click on the other window while the modal one is up goes nowhere: the
  // server hands it to the program before the keys that close the modal window,
  // so had it reached the button, its label would have ended the program before
  // the wait was over.
  ASSERT_TRUE(ClickAtMm(other, kButtonMiddleX, kButtonMiddleY));
  ASSERT_TRUE(Xdotool({"windowactivate", "--sync", modal}))
      << "the modal window went: the click reached the other window";
  ASSERT_TRUE(Xdotool({"key", "alt+F4"}));
  ASSERT_TRUE(PumpUntil(
      [] { return XdotoolOutput({"search", "--onlyvisible", "--name", "^Vorne$"}).isEmpty(); }));
  ASSERT_TRUE(ClickAtMm(other, kButtonMiddleX, kButtonMiddleY));
  EXPECT_EQ(ShownTrace(run.Finished()), "frei;Klick;");
}

}  // namespace
}  // namespace qz::test
