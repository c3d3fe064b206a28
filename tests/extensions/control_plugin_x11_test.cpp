// The plug-in control put onto a script's window as a person then sees it: a
// copy of the program with the test control (number 60) in its "plugins"
// folder runs a script whose command 60 asks the host, through "SetToContainer",
// to put the control into an existing frame element or onto the window. The
// control must then show there (its dark green border in a screenshot) and
// take what xdotool types; Return in it runs the script's label "Eingabe",
// which reads the typed text back from the control's category. Screenshots are
// saved beside the test binary (control_plugin_<row>.png, and
// control_plugin_<row>_typed.png with the text typed). A last test closes the
// window that holds a label of the automation tests' object plug-in with Alt+F4
// and finds both controls disposed (control_plugin_closing.png before).
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/program_with_plugins.h"
#include "support/script_harness.h"
#include "support/script_lines.h"
#include "support/temp_tree.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "support/x11_window_info.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

// The frame element's place on the window, in millimetres.
constexpr int kFrameXMm = 30;
constexpr int kFrameYMm = 20;
// The test control's fixed size and border in pixels.
constexpr int kControlWidthPx = 180;
constexpr int kControlHeightPx = 36;
constexpr int kBorderPx = 6;

std::string SetToContainer(const std::string& target) {
  return Line("60", {" SetToContainer", "A[FIXTURE60.FENSTER]", "B" + target});
}

std::vector<std::string> ControlScript(const std::vector<std::string>& targets) {
  std::vector<std::string> lines = {
      "^Steuerung",
      "V81",
      Line("39", {" Plug-in kommt", "GSteuer", "X40", "Y30", "W130", "H80"}),
      Line("38", {"IRahmen", "9", ">F", " Gruppe", "X" + std::to_string(kFrameXMm),
                  "Y" + std::to_string(kFrameYMm), "W80", "H40"}),
  };
  for (const std::string& target : targets) lines.push_back(SetToContainer(target));
  lines.insert(lines.end(), {
                                // The title the test waits for: every request has run.
                                Line("39", {" Plug-in im Rahmen", "GSteuer"}),
                                Line("31", {"E"}),
                                Label("Eingabe"),
                                Trace("[FIXTURE60.EINGABE]"),
                                ShowTraceAndEnd(),
                            });
  return lines;
}

bool IsBorderColour(const QImage& shot, QPoint at) {
  return shot.valid(at) && QColor(shot.pixel(at)) == QColor(Qt::darkGreen);
}

class ControlPluginX11 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    app_ = ProgramWithPlugins(
        {{QUAZOR_CONTROL_FIXTURE, "fixture_control60.so"},
         {std::string(QUAZOR_PLUGIN_DIR) + "/quazor_test_objects.so", "test_objects.so"}});
  }
  static void TearDownTestSuite() { app_.reset(); }

  static std::string Program() { return app_->Path() + "/quazor"; }

  static std::unique_ptr<TempTree> app_;
};

std::unique_ptr<TempTree> ControlPluginX11::app_;

TEST_F(ControlPluginX11, TheControlShowsWhereTheHostPutItAndTakesInput) {
  ASSERT_TRUE(PumpUntil(X11WindowManagerRunning));
  const QPoint inFrame(MmToScreenPx(kFrameXMm), MmToScreenPx(kFrameYMm));
  const QPoint onWindow(0, 0);
  struct Case {
    const char* name;
    std::vector<std::string> targets;
    QPoint place;  // the control's top-left corner in the window's client area
    QPoint elsewhere;
  };
  const std::vector<Case> cases = {
      {"frame", {"Steuer.Rahmen"}, inFrame, onWindow},
      {"window", {"Steuer"}, onWindow, inFrame},
      // From the window into the frame that already holds nothing but its caption.
      {"moved", {"Steuer", "Steuer.Rahmen"}, inFrame, onWindow},
      // A missing element and an empty target leave the control where it is.
      {"kept", {"Steuer.Rahmen", "Steuer.Fehlt", ""}, inFrame, onWindow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptWindowRun run;
    const QString window = run.Start(ControlScript(c.targets), "Plug-in im Rahmen", Program());
    ASSERT_FALSE(window.isEmpty());
    PumpFor(std::chrono::milliseconds(300));
    const QString path =
        SaveWindowShot(window, QStringLiteral("control_plugin_%1.png").arg(c.name));
    ASSERT_FALSE(path.isEmpty());
    const QImage shot(path);
    const QPoint inBorder(kBorderPx / 2, kBorderPx / 2);
    EXPECT_TRUE(IsBorderColour(shot, c.place + inBorder));
    EXPECT_TRUE(IsBorderColour(
        shot, c.place + QPoint(kControlWidthPx, kControlHeightPx) - inBorder - QPoint(1, 1)));
    EXPECT_FALSE(IsBorderColour(shot, c.elsewhere + inBorder));
    // The text field inside the border, clicked and typed into as a person does.
    const QPoint field = c.place + QPoint(kControlWidthPx / 2, kControlHeightPx / 2);
    ASSERT_TRUE(Xdotool({"mousemove", "--window", window, QString::number(field.x()),
                         QString::number(field.y()), "click", "1"}));
    ASSERT_TRUE(Xdotool({"type", "--delay", "20", "Hallo Welt"}));
    PumpFor(std::chrono::milliseconds(200));
    EXPECT_FALSE(SaveWindowShot(window, QStringLiteral("control_plugin_%1_typed.png").arg(c.name))
                     .isEmpty());
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    const ScriptRun finished = run.Finished();
    EXPECT_EQ(ShownTrace(finished), "Hallo Welt;");
    // The control ends with the window it was put on, and the program cleanly.
    EXPECT_EQ(finished.exitCode, 0) << finished.err;
  }
}

// The last window closed from the keyboard ends the program: the label on it
// and the plug-in control on the service window are each disposed once.
TEST_F(ControlPluginX11, ClosingTheLastWindowByHandDisposesEveryControl) {
  ASSERT_TRUE(PumpUntil(X11WindowManagerRunning));
  ScriptWindowRun run;
  const std::string marker = run.Harness().Folder() + "ende.txt";
  const QString window = run.Start(
      {
          "^Steuerung",
          "V81",
          Assign("FIXTURE60.ENDE", marker),
          Line("39", {" Zum Schliessen", "X40", "Y30", "W100", "H50"}),
          Line("9", {"IL", "KQuazorTest.Label", "X10", "Y10", "W60", "H12"}),
          Assign("ACTIVEX(L).Caption", "Etikett"),
          Assign("ACTIVEX(L).DisposeMarker", marker),
          Line("31", {"E"}),
      },
      "Zum Schliessen", Program());
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_FALSE(
      SaveWindowShot(window, QStringLiteral("control_plugin_closing.png"), true).isEmpty());
  ASSERT_TRUE(Xdotool({"windowactivate", "--sync", window}));
  ASSERT_TRUE(Xdotool({"key", "alt+F4"}));
  const ScriptRun finished = run.Finished();
  EXPECT_EQ(finished.exitCode, 0) << finished.err;
  EXPECT_EQ(run.Harness().ReadFile("ende.txt"), "Dispose\nDispose Etikett\n");
}

}  // namespace
}  // namespace qz::test
