// The FENSTER category and the window settings on a real X server with a
// window manager: two plain Xlib programs ("Rechner Eins", "Rechner Zwei",
// tests/programs/x11_test_client.cpp) found, read, renamed, resized, put above
// the others and closed; an own window made translucent, taken off the
// taskbar, maximised, drawn a grid on (foreign_window_grid.png) and faded in
// (foreign_window_fade.png, taken halfway); the window-list example
// (window_list.png) listing a client, bringing it to the front and fading and
// closing it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/expressions/units.h"
#include "core/state/target_window.h"
#include "core/substitution/substitution.h"
#include "core/views/view_registry.h"
#include "display/desktop/window_finder.h"
#include "display/x11/desktop.h"
#include "model/script/script_state.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "services/sysvar_service.h"
#include "support/event_pump.h"
#include "support/running_program.h"
#include "support/script_harness.h"
#include "support/view_fixture.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "support/x11_window_info.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"
#include "windows/forms/state/form_state.h"
#include "windows/forms/state/form_style.h"
#include "windows/forms/surface.h"

namespace qz::test {
namespace {

bool HasState(int64_t window, const std::string& state) {
  const std::vector<std::string> states = X11NetWmStates(static_cast<uint64_t>(window));
  return std::find(states.begin(), states.end(), state) != states.end();
}

QString Xprop(int64_t window, const QString& property) {
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(window), property});
  xprop.waitForFinished();
  return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

class ForeignWindowX11 : public ViewFixture {
 protected:
  ForeignWindowX11() {
    RegisterSysVars();
    RegisterWindowSysVars();
    RegisterWindowFinder();
    PumpUntil(X11WindowManagerRunning);
  }

  static std::string Ref(const std::string& reference) {
    return SubstVars("[Qz." + reference + "]", false);
  }
  static void Assign(const std::string& name, const std::string& assigned) {
    std::string value = assigned;
    std::string varName = name;
    std::string original = assigned;
    SysVars().SetSysVar(UpperAnsi(name), value, varName, original);
  }
  // The window of a title once it shows; 0 when none came.
  static int64_t WaitFor(const std::string& title) {
    int64_t found = 0;
    PumpUntil([&] {
      gTargetWnd() = 0;
      bool next = false;
      FindTargetWindow(title, next);
      found = gTargetWnd();
      return found != 0 && TheDesktop().Visible(static_cast<WindowId>(found));
    });
    return found;
  }
  QTemporaryDir folder_;
};

TEST_F(ForeignWindowX11, TwoProgramsAreFoundReadAndChanged) {
  ASSERT_TRUE(kQtOnX11);
  RunningProgram one(QUAZOR_X11_TEST_CLIENT, {folder_.filePath("eins.log"), "Rechner Eins"});
  const int64_t first = WaitFor("Rechner Eins");
  RunningProgram two(QUAZOR_X11_TEST_CLIENT, {folder_.filePath("zwei.log"), "Rechner Zwei"});
  const int64_t second = WaitFor("Rechner Zwei");
  ASSERT_NE(first, 0);
  ASSERT_NE(second, 0);
  PumpUntil([&] { return X11FrameExtents(static_cast<uint64_t>(second)).has_value(); });

  EXPECT_EQ(Ref("FENSTER(Gibtsnicht*).DA"), "0");
  EXPECT_EQ(Ref("FENSTER.NUMMER"), "0");
  EXPECT_EQ(Ref("FENSTER.DEAKTIVIERT"), "1");
  EXPECT_EQ(Ref("FENSTER(Rechner*).DA"), "1");
  const std::string found = Ref("FENSTER.NUMMER");
  const std::string next = Ref("FENSTER.NACHFOLGER");
  // Either may be on top; the two steps name both.
  EXPECT_TRUE((found == std::to_string(second) && next == "Rechner Eins") ||
              (found == std::to_string(first) && next == "Rechner Zwei"))
      << found << " " << next;
  EXPECT_EQ(Ref("FENSTER.TITEL"), "");
  EXPECT_EQ(Ref("FENSTER(Rechner?Zwei).KLASSE"), "QzTestClient");
  EXPECT_EQ(Ref("FENSTER.MUTTERNUMMER"), "0");
  // The test client does not name its process (_NET_WM_PID): the server knows it.
  EXPECT_EQ(Ref("FENSTER.PROZESSID"), std::to_string(two.Process().processId()));
  EXPECT_EQ(Ref("FENSTER.TASKID"), "0");
  const std::string list = Ref("FENSTER.LISTE");
  EXPECT_NE(list.find("Rechner Eins"), std::string::npos) << list;
  EXPECT_NE(list.find("Rechner Zwei"), std::string::npos) << list;

  Assign("FENSTER(Rechner?Zwei).TITEL", "Neu");
  PumpUntil([&] { return Xprop(second, "WM_NAME").contains("\"Neu\""); });
  EXPECT_TRUE(Xprop(second, "WM_NAME").contains("\"Neu\"")) << Xprop(second, "WM_NAME").toStdString();
  EXPECT_TRUE(Xprop(second, "_NET_WM_NAME").contains("\"Neu\""));

  Assign("FENSTER(Neu).BREITE", "100");
  EXPECT_TRUE(PumpUntil([&] { return OuterRect(QString::number(second)).width() == 378; }))
      << OuterRect(QString::number(second)).width();
  // 378 pixels of 96 dpi are 100.0125 mm.
  EXPECT_EQ(Ref("FENSTER(#NUMMER=" + std::to_string(second) + ").BREITE"),
            std::string("100") + DecimalSeparator() + "01");

  Assign("FENSTER(Neu).IMMEROBEN", "1");
  EXPECT_TRUE(PumpUntil([&] { return HasState(second, "_NET_WM_STATE_ABOVE"); }));
  EXPECT_EQ(Ref("FENSTER(Neu).FLAGSX"), "8");

  Assign("FENSTER(Neu).MESSAGE", "16;0;0");
  EXPECT_TRUE(PumpUntil([&] { return two.Process().state() == QProcess::NotRunning; }));
  EXPECT_TRUE(PumpUntil([&] { return Ref("FENSTER(Neu).DA") == "0"; }));
  Assign("FENSTER(Rechner?Eins).SCHLIE\xDF"
         "EN",
         "");
  EXPECT_TRUE(PumpUntil([&] { return one.Process().state() == QProcess::NotRunning; }));
}

TEST_F(ForeignWindowX11, OwnWindowSettingsReachTheWindowManager) {
  ASSERT_TRUE(kQtOnX11);
  auto view = NewView("Eigen", false);
  view->Form().SetStyle(forms::style::kFixedSingle | forms::style::kThickFrame |
                            forms::style::kMinimizeBox | forms::style::kMaximizeBox,
                        0);
  view->Form().SetCaption("Eigenes Fenster");
  view->Form().Widget()->resize(320, 240);
  view->Form().Show();
  Views().gCurrentView = view;
  const F_View* shown = view.get();
  ASSERT_TRUE(PumpUntil([shown] { return X11FrameExtents(shown->Handle()).has_value(); }));
  PumpFor(std::chrono::milliseconds(300));
  const int64_t window = view->Form().Handle();

  view->Form().Widget()->SetForeColor(255);
  CurrentScript().Variables->SetVar("Anzeige.GITTER", "10;10");
  // The screenshot, with the frame, once the window has shown its drawing:
  // a line every 10 mm each way, red.
  const int lines = (320 / MmToScreenPx(10)) + (240 / MmToScreenPx(10));
  QString grid;
  int red = 0;
  PumpUntil([&] {
    grid = SaveWindowShot(QString::number(window), "foreign_window_grid.png", true);
    const QImage shot(grid);
    red = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) red += shot.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    }
    return red >= lines * 200;
  });
  ASSERT_FALSE(grid.isEmpty());
  EXPECT_GE(red, lines * 200);

  CurrentScript().Variables->SetVar("Anzeige.TRANSPARENZ", "50");
  EXPECT_TRUE(PumpUntil([&] { return X11WindowOpacity(static_cast<uint64_t>(window)) == 0x80808080u; }));
  CurrentScript().Variables->SetVar("Anzeige.TRANSPARENZ", "0");
  CurrentScript().Variables->SetVar("Anzeige.INTASKLEISTE", "0");
  EXPECT_TRUE(PumpUntil([&] { return HasState(window, "_NET_WM_STATE_SKIP_TASKBAR"); }));
  CurrentScript().Variables->SetVar("Anzeige.STATUS", "2");
  EXPECT_TRUE(PumpUntil([&] { return HasState(window, "_NET_WM_STATE_MAXIMIZED_VERT"); }))
      << Xprop(window, "_NET_WM_STATE").toStdString() << " "
      << Xprop(window, "_NET_WM_ALLOWED_ACTIONS").toStdString() << " "
      << forms::WindowStateOf(view->Form());
  CurrentScript().Variables->SetVar("Anzeige.STATUS", "0");
  EXPECT_TRUE(PumpUntil([&] { return !HasState(window, "_NET_WM_STATE_MAXIMIZED_VERT"); }));
  PumpFor(std::chrono::milliseconds(300));


  // Halfway through a fade-in the window manager holds a translucent window.
  CurrentScript().Variables->SetVar("Anzeige.ANIMIEREN", std::to_string(0x10000 | 0x80000));
  EXPECT_FALSE(view->Form().Visible());
  std::optional<uint32_t> halfway;
  QString fade;
  QTimer::singleShot(1000, [&] {
    halfway = X11WindowOpacity(static_cast<uint64_t>(window));
    fade = SaveWindowShot(QString::number(window), "foreign_window_fade.png", true);
  });
  CurrentScript().Variables->SetVar("Anzeige.ANIMIEREN 2000", std::to_string(0x80000));
  EXPECT_TRUE(view->Form().Visible());
  ASSERT_TRUE(halfway.has_value());
  EXPECT_GT(*halfway, 0x30000000u);
  EXPECT_LT(*halfway, 0xD0000000u);
  EXPECT_FALSE(fade.isEmpty());
  // Opaque again at the end: no opacity, or the full one.
  EXPECT_TRUE(PumpUntil([&] {
    return X11WindowOpacity(static_cast<uint64_t>(window)).value_or(0xFFFFFFFFu) == 0xFFFFFFFFu;
  }));
}

TEST_F(ForeignWindowX11, TheWindowListExampleListsTheDesktopsWindows) {
  ASSERT_TRUE(kQtOnX11);
  RunningProgram one(QUAZOR_X11_TEST_CLIENT, {folder_.filePath("eins.log"), "Rechner Eins"});
  ASSERT_NE(WaitFor("Rechner Eins"), 0);
  ScriptHarness harness;
  std::unique_ptr<QProcess> program = harness.StartOnDisplay(
      {std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/window_list.QZ4"});
  QString list;
  ASSERT_TRUE(PumpUntil([&] {
    list = XdotoolOutput({"search", "--onlyvisible", "--name", "^Fenster der Arbeitsfl"})
               .section('\n', 0, 0);
    return !list.isEmpty();
  }));
  PumpFor(std::chrono::milliseconds(500));
  EXPECT_FALSE(SaveWindowShot(list, "window_list.png", true).isEmpty());
  // The client chosen by typing the start of its title into the list (where
  // the list's own window stands in it depends on when it showed); to the
  // front, then faded out and closed.
  for (int click = 0; click < 2; ++click) {
    EXPECT_TRUE(ClickAtMm(list, 20, 7));
    PumpFor(std::chrono::milliseconds(300));
  }
  XdotoolOutput({"type", "--delay", "60", "Rechner"});
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(ClickAtMm(list, 22, 76.5));
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(ClickAtMm(list, 62, 76.5));
  EXPECT_TRUE(PumpUntil([&] { return one.Process().state() == QProcess::NotRunning; },
                        std::chrono::seconds(10)));
  EXPECT_TRUE(ClickAtMm(list, 100, 76.5));
  const ScriptRun run = harness.Finish(*program);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  for (const DialogEntry& box : run.dialogs) ADD_FAILURE() << box.title << ": " << box.text;
}

}  // namespace
}  // namespace qz::test
