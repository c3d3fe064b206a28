#pragma once
// A real script's window on the X server, as the X11 tests use it: the quazor
// binary runs the script on the test's display, the window is found by its
// title, clicked at millimetres of its client area with xdotool, and
// photographed into a PNG beside the test binary.
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

class QProcess;

namespace qz::test {

// The output of xdotool, trimmed; "" when it failed.
QString XdotoolOutput(const QStringList& arguments);

// The first visible window of exactly this title; "" when none is shown.
QString VisibleWindow(const QString& title);

// Waits (20 seconds at most) for a visible window of exactly this title; its id,
// "" when none came.
QString ShownWindow(const QString& title);

// Millimetres as pixels of this screen.
int MmToScreenPx(double mm);

// Clicks at a point of the window's client area given in millimetres.
bool ClickAtMm(const QString& window, double xMm, double yMm);

// The window's outer rectangle on the screen: the client area and the frame the
// window manager put around it; empty while the window is not framed.
QRect OuterRect(const QString& window);

// Activates the window and presses Alt+F4, which the window manager takes as
// the close box.
bool CloseByKeyboard(const QString& window);

// Waits (10 seconds at most) until the window's outer rectangle is the
// screen's work area, as a maximised window's is; a test failure when it is not.
bool FillsWorkArea(const QString& window);

// Saves the window's client area (with frame: its whole outer rectangle) as a
// PNG of that name beside the test binary; the path, "" when it failed.
QString SaveWindowShot(const QString& window, const QString& name, bool withFrame = false);
// Saves the whole screen the same way.
QString SaveScreenShot(const QString& name);

// The start of a script whose window (GHaupt, at 20,20 mm, 100 x 60 mm) holds one
// button (5,5 mm, 40 x 12 mm; its middle lies at 25,11 mm): the exit code 3, the
// window and its button, the window shown modally ("Q", as programs show their
// main window) or else a wait for events, then the exit code 9 and the end. The
// button's label and what follows it come after these lines.
inline std::vector<std::string> OneButtonWindowScript(const std::string& title,
                                                      const std::string& button,
                                                      const std::string& buttonId, bool modal) {
  return {
      "^Test",
      "V81",
      ExitCode("3"),
      Line("39", {" " + title, "GHaupt", "X20", "Y20", "W100", "H60"}),
      Line("38", {" " + button, "I" + buttonId, "X5", "Y5", "W40", "H12"}),
      modal ? Line("39", {"GHaupt", "Q"}) : Line("31", {"E"}),
      ExitCode("9"),
      End(),
  };
}

// One run of a script whose window a test uses.
class ScriptWindowRun {
 public:
  ScriptWindowRun();
  ~ScriptWindowRun();

  // Writes the script, starts it on the display (with that copy of the program
  // when given) and waits until a visible window of exactly this title exists
  // and is active; its id, "" when none came.
  QString Start(const std::vector<std::string>& lines, const QString& title,
                const std::string& program = {});
  // The program's run once it ended; a program that does not end within 15
  // seconds is killed.
  ScriptRun Finished();

  ScriptHarness& Harness() { return harness_; }

 private:
  void ReportMissingWindow(const QString& title);
  ScriptHarness harness_;
  std::unique_ptr<QProcess> program_;
};

}  // namespace qz::test
