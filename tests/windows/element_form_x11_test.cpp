// A small form made by a real script, used as a person uses it: the quazor
// binary runs the script on the X server (the window command opens the window,
// the element command puts a label, a text field, two option buttons, a check
// box, OK and Cancel on it), xdotool clicks and types into it, and the OK label
// reads the elements' values into the trace that the end box logs. A screenshot
// of the filled form is saved beside the test binary (element_form.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <future>
#include <string>

#include "core/expressions/units.h"
#include "support/event_pump.h"
#include "support/script_harness.h"
#include "support/script_lines.h"
#include "support/x11_input.h"

namespace qz::test {
namespace {

// The output of xdotool, trimmed; "" when it failed.
QString XdotoolOutput(const QStringList& arguments) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), arguments);
  if (!xdotool.waitForFinished(15000) || xdotool.exitCode() != 0) return {};
  return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

// Millimetres of the form's inner area as pixels of this screen.
int Px(double mm) {
  const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
  return static_cast<int>(std::lround(mm * dpi / 25.4));
}

// Clicks at a point of the form given in millimetres of its inner area.
bool ClickAt(const QString& window, double xMm, double yMm) {
  return Xdotool({"mousemove", "--window", window, QString::number(Px(xMm)),
                  QString::number(Px(yMm)), "click", "1"});
}

QString SaveScreenshot(const QString& window, const QString& name) {
  const QString shell = XdotoolOutput({"getwindowgeometry", "--shell", window});
  int x = 0, y = 0, width = 0, height = 0;
  for (const QString& line : shell.split('\n')) {
    const QStringList pair = line.split('=');
    if (pair.size() != 2) continue;
    if (pair[0] == "X") x = pair[1].toInt();
    if (pair[0] == "Y") y = pair[1].toInt();
    if (pair[0] == "WIDTH") width = pair[1].toInt();
    if (pair[0] == "HEIGHT") height = pair[1].toInt();
  }
  if (width <= 0 || height <= 0) return {};
  // The window manager's frame and title bar around the client area.
  constexpr int kFrame = 6;
  constexpr int kTitle = 30;
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(
      0, std::max(0, x - kFrame), std::max(0, y - kTitle), width + 2 * kFrame,
      height + kTitle + kFrame);
  const QString path = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name);
  if (!shot.save(path, "PNG")) return {};
  std::printf("screenshot: %s\n", qPrintable(path));
  return path;
}

const std::string kPrefix = "Anzeige(Formular)_Element_";

std::vector<std::string> FormScript() {
  return {
      "^Formular",
      "V81",
      Line("39", {" Bestellung", "GFormular", "X40", "Y30", "W110", "H80"}),
      Line("38", {"IHinweis", "L", " Name:", "X5", "Y6", "W25", "H6"}),
      Line("38", {"IName", "T", "X32", "Y5", "W60", "H7"}),
      Line("38", {"IKlein", "P", " Klein", "X5", "Y18", "W40", "H6", "V"}),
      Line("38", {"IGross", "P", " Gro\xDF", "X5", "Y26", "W40", "H6"}),
      Line("38", {"IEilig", "K", " Eilig", "X5", "Y36", "W40", "H6"}),
      Line("38", {"IOK", " OK", "X20", "Y50", "W28", "H9", "D"}),
      Line("38", {"IAbbruch", " Abbrechen", "X58", "Y50", "W28", "H9", "C"}),
      Line("31", {"E"}),
      Label(kPrefix + "OK_Klick"),
      Trace("OK"),
      Trace("[Anzeige.Element(Name)]"),
      Trace("[Anzeige.Element(Klein)]"),
      Trace("[Anzeige.Element(Gross)]"),
      Trace("[Anzeige.Element(Eilig)]"),
      ShowTraceAndEnd(),
      Label(kPrefix + "Abbruch_Klick"),
      Trace("Abbruch"),
      ShowTraceAndEnd(),
  };
}

class ElementFormX11 : public ::testing::Test {
 protected:
  ScriptHarness harness_;
};

TEST_F(ElementFormX11, APersonFillsTheFormAndPressesOk) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_EQ(QApplication::platformName(), "xcb");
  harness_.SetEnvironment("QT_QPA_PLATFORM", "xcb");
  harness_.WriteScript("formular.QZ4", FormScript());
  std::future<ScriptRun> running =
      std::async(std::launch::async, [this] { return harness_.Run({"formular.QZ4"}); });

  const QString window =
      XdotoolOutput({"search", "--sync", "--onlyvisible", "--name", "^Bestellung$"});
  ASSERT_FALSE(window.isEmpty());
  ASSERT_TRUE(Xdotool({"windowactivate", "--sync", window}));
  PumpFor(std::chrono::milliseconds(500));

  ASSERT_TRUE(ClickAt(window, 60, 8.5));  // into the text field
  ASSERT_TRUE(Xdotool({"type", "--delay", "30", "Anna 42"}));
  ASSERT_TRUE(ClickAt(window, 8, 29));  // the option "Groß"
  ASSERT_TRUE(ClickAt(window, 8, 39));  // the check box "Eilig"
  PumpFor(std::chrono::milliseconds(400));
  EXPECT_FALSE(SaveScreenshot(window, "element_form.png").isEmpty());

  ASSERT_TRUE(ClickAt(window, 34, 54.5));  // OK
  ASSERT_EQ(running.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  const ScriptRun run = running.get();
  EXPECT_EQ(ShownTrace(run), "OK;Anna 42;0;-1;-1;") << run.err;
}

TEST_F(ElementFormX11, EscPressesTheCancelButton) {
  ASSERT_TRUE(kQtOnX11);
  harness_.SetEnvironment("QT_QPA_PLATFORM", "xcb");
  harness_.WriteScript("formular.QZ4", FormScript());
  std::future<ScriptRun> running =
      std::async(std::launch::async, [this] { return harness_.Run({"formular.QZ4"}); });
  const QString window =
      XdotoolOutput({"search", "--sync", "--onlyvisible", "--name", "^Bestellung$"});
  ASSERT_FALSE(window.isEmpty());
  ASSERT_TRUE(Xdotool({"windowactivate", "--sync", window}));
  PumpFor(std::chrono::milliseconds(300));
  ASSERT_TRUE(ClickAt(window, 60, 8.5));
  ASSERT_TRUE(Xdotool({"key", "Escape"}));
  ASSERT_EQ(running.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_EQ(ShownTrace(running.get()), "Abbruch;");
}

}  // namespace
}  // namespace qz::test
