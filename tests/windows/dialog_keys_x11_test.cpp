// Enter and Esc on a login form made by a real script, typed as a person types:
// the quazor binary runs the script on the X server (user name and password
// fields, an option group, a multi-line note, OK as the default button and
// Abbrechen as the cancel button), xdotool clicks and types into it, and the
// OK and Abbrechen labels show what the fields held and which element had the
// focus. Enter in an element that does not take Enter itself clicks OK; a
// focused push button takes it; the multi-line note keeps its Enter; Esc clicks
// Abbrechen. A screenshot of the filled form is saved beside the test binary
// (login_form.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"

namespace qz::test {
namespace {

const std::string kFields =
    "[Anzeige.Element(Benutzer).Text]/[Anzeige.Element(Kennwort).Text]/"
    "[Anzeige.Element(Notiz).Text] @[Anzeige.AKTIVESELEMENT]";

std::vector<std::string> LoginScript() {
  return {
      "^Login",
      "V81",
      Line("39", {" Anmeldung", "X40", "Y30", "W110", "H90"}),
      Line("38", {"IL1", "L", " Benutzer:", "X5", "Y6", "W25", "H6"}),
      Line("38", {"IBenutzer", "T", "X32", "Y5", "W60", "H7"}),
      Line("38", {"IL2", "L", " Kennwort:", "X5", "Y16", "W25", "H6"}),
      Line("38", {"IKennwort", "T", "X32", "Y15", "W60", "H7"}),
      Line("38", {"ILokal", "P", " Lokal", "X5", "Y26", "W40", "H6", "V"}),
      Line("38", {"IDomaene", "P", " Domäne", "X50", "Y26", "W40", "H6"}),
      Line("38", {"INotiz", "T", "M", "X5", "Y35", "W87", "H16"}),
      Line("38", {"IOK", " OK", "X20", "Y58", "W28", "H9", "D"}),
      Line("38", {"IAbbruch", " Abbrechen", "X58", "Y58", "W28", "H9", "C"}),
      Line("31", {"E"}),
      Label("Anzeige_Element_OK_Klick"),
      Trace("OK:" + kFields),
      ShowTraceAndEnd(),
      Label("Anzeige_Element_Abbruch_Klick"),
      Trace("Abbruch:" + kFields),
      ShowTraceAndEnd(),
  };
}

bool Type(const QString& text) { return Xdotool({"type", "--delay", "30", text}); }
// Keys pressed one after the other, separated by blanks ("Tab Tab").
bool Key(const QString& keys) {
  return Xdotool(QStringList{"key", "--delay", "60"} + keys.split(' '));
}

class DialogKeysX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kQtOnX11);
    window_ = run_.Start(LoginScript(), "Anmeldung");
    ASSERT_FALSE(window_.isEmpty());
    PumpFor(std::chrono::milliseconds(300));
  }
  void ClickUser() { ASSERT_TRUE(ClickAtMm(window_, 60, 8.5)); }
  std::string Trace() { return ShownTrace(run_.Finished()); }

  ScriptWindowRun run_;
  QString window_;
};

TEST_F(DialogKeysX11, ReturnInATextFieldClicksTheDefaultButton) {
  ClickUser();
  ASSERT_TRUE(Type("anna"));
  ASSERT_TRUE(Key("Return"));
  EXPECT_EQ(Trace(), "OK:anna// @Benutzer;");
}

TEST_F(DialogKeysX11, ReturnAfterTabAndShiftTabClicksTheDefaultButton) {
  ClickUser();
  ASSERT_TRUE(Type("anna"));
  ASSERT_TRUE(Key("Tab"));
  ASSERT_TRUE(Type("geheim"));
  ASSERT_TRUE(Key("shift+Tab"));
  ASSERT_TRUE(Type("!"));
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_FALSE(SaveWindowShot(window_, "login_form.png").isEmpty());
  ASSERT_TRUE(Key("Return"));
  EXPECT_EQ(Trace(), "OK:anna!/geheim/ @Benutzer;");
}

TEST_F(DialogKeysX11, ReturnOnTheOptionGroupClicksTheDefaultButton) {
  ClickUser();
  ASSERT_TRUE(Key("Tab Tab"));
  ASSERT_TRUE(Key("Return"));
  EXPECT_EQ(Trace(), "OK:// @Lokal;");
}

TEST_F(DialogKeysX11, TheMultiLineFieldKeepsItsEnter) {
  ASSERT_TRUE(ClickAtMm(window_, 40, 42));
  ASSERT_TRUE(Type("Zeile 1"));
  ASSERT_TRUE(Key("Return"));
  ASSERT_TRUE(Type("Zeile 2"));
  // Tab leaves the note for OK, which then takes the Enter as the focused button.
  ASSERT_TRUE(Key("Tab"));
  ASSERT_TRUE(Key("Return"));
  EXPECT_EQ(Trace(), "OK://Zeile 1\r\nZeile 2 @OK;");
}

TEST_F(DialogKeysX11, ReturnOnTheFocusedCancelButtonClicksIt) {
  ClickUser();
  // Back from the first element in the tab order to the last one.
  ASSERT_TRUE(Key("shift+Tab"));
  ASSERT_TRUE(Key("Return"));
  EXPECT_EQ(Trace(), "Abbruch:// @Abbruch;");
}

TEST_F(DialogKeysX11, EscInATextFieldStillClicksTheCancelButton) {
  ASSERT_TRUE(ClickAtMm(window_, 60, 18.5));
  ASSERT_TRUE(Type("geheim"));
  ASSERT_TRUE(Key("Escape"));
  EXPECT_EQ(Trace(), "Abbruch:/geheim/ @Kennwort;");
}

}  // namespace
}  // namespace qz::test
