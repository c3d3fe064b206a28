// A small form made by a real script, used as a person uses it: the quazor
// binary runs the script on the X server (the window command opens the window,
// the element command puts a label, a text field, two option buttons, a check
// box, OK and Cancel on it), xdotool clicks and types into it, and the element
// labels record what the person did in the trace that the end box logs. A screenshot
// of the filled form is saved beside the test binary (element_form.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <chrono>
#include <future>
#include <string>

#include "support/event_pump.h"
#include "support/script_harness.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"

namespace qz::test {
namespace {

const std::string kPrefix = "Anzeige(Formular)_Element_";

// The script as UTF-8 lines; the harness writes them as Windows-1252.
std::vector<std::string> FormScript() {
  return {
      "^Formular",
      "V81",
      Line("39", {" Bestellung", "GFormular", "X40", "Y30", "W110", "H80"}),
      Line("38", {"IHinweis", "L", " Name:", "X5", "Y6", "W25", "H6"}),
      Line("38", {"IName", "T", "X32", "Y5", "W60", "H7"}),
      Line("38", {"IKlein", "P", " Klein", "X5", "Y18", "W40", "H6", "V"}),
      Line("38", {"IGross", "P", " Groß", "X5", "Y26", "W40", "H6"}),
      Line("38", {"IEilig", "K", " Eilig", "X5", "Y36", "W40", "H6"}),
      Line("38", {"IOK", " OK", "X20", "Y50", "W28", "H9", "D"}),
      Line("38", {"IAbbruch", " Abbrechen", "X58", "Y50", "W28", "H9", "C"}),
      Line("31", {"E"}),
      Label(kPrefix + "Name_Verändert"),
      Trace("N"),
      Return(),
      Label(kPrefix + "Gross_Klick"),
      Trace("Gross"),
      Return(),
      Label(kPrefix + "Eilig_Klick"),
      Trace("Eilig"),
      Return(),
      Label(kPrefix + "OK_Klick"),
      Trace("OK"),
      ShowTraceAndEnd(),
      Label(kPrefix + "Abbruch_Klick"),
      Trace("Abbruch"),
      ShowTraceAndEnd(),
  };
}

class ElementFormX11 : public ::testing::Test {
 protected:
  // Starts the form's program on the test's display and activates its window;
  // the window's id, empty when it never appeared.
  QString StartForm() {
    harness_.SetEnvironment("QT_QPA_PLATFORM", "xcb");
    harness_.WriteScript("formular.QZ4", FormScript());
    running_ = std::async(std::launch::async, [this] { return harness_.Run({"formular.QZ4"}); });
    const QString window =
        XdotoolOutput({"search", "--sync", "--onlyvisible", "--name", "^Bestellung$"});
    if (!window.isEmpty()) Xdotool({"windowactivate", "--sync", window});
    return window;
  }
  // The program's run once it ended; a failed run when it did not end in time.
  ScriptRun Finished() {
    if (running_.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
      ADD_FAILURE() << "the form's program did not end";
      return {};
    }
    return running_.get();
  }

  ScriptHarness harness_;
  std::future<ScriptRun> running_;
};

TEST_F(ElementFormX11, APersonFillsTheFormAndPressesOk) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_EQ(QApplication::platformName(), "xcb");
  const QString window = StartForm();
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(500));

  ASSERT_TRUE(ClickAtMm(window, 60, 8.5));  // into the text field
  ASSERT_TRUE(Xdotool({"type", "--delay", "30", "Anna 42"}));
  ASSERT_TRUE(ClickAtMm(window, 8, 29));  // the option "Groß"
  ASSERT_TRUE(ClickAtMm(window, 8, 39));  // the check box "Eilig"
  PumpFor(std::chrono::milliseconds(400));
  EXPECT_FALSE(SaveWindowShot(window, "element_form.png").isEmpty());

  ASSERT_TRUE(ClickAtMm(window, 34, 54.5));  // OK
  const ScriptRun run = Finished();
  // Seven changes of the text field, one for each character typed.
  EXPECT_EQ(ShownTrace(run), "N;N;N;N;N;N;N;Gross;Eilig;OK;") << run.err;
}

TEST_F(ElementFormX11, EscPressesTheCancelButton) {
  ASSERT_TRUE(kQtOnX11);
  const QString window = StartForm();
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(300));
  ASSERT_TRUE(ClickAtMm(window, 60, 8.5));
  ASSERT_TRUE(Xdotool({"key", "Escape"}));
  EXPECT_EQ(ShownTrace(Finished()), "Abbruch;");
}

TEST_F(ElementFormX11, EnterOnTheCheckBoxPressesTheDefaultButton) {
  ASSERT_TRUE(kQtOnX11);
  const QString window = StartForm();
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(300));
  ASSERT_TRUE(ClickAtMm(window, 8, 39));
  ASSERT_TRUE(Xdotool({"key", "Return"}));
  EXPECT_EQ(ShownTrace(Finished()), "Eilig;OK;");
}

}  // namespace
}  // namespace qz::test
