// The mouse command, the foreign-window command and the window search on a
// real X server with a window manager, against xlogo and a plain Xlib program
// (tests/programs/x11_test_client.cpp): where the pointer goes, what the
// window manager does with the requests, which button events a foreign program
// receives, a click on one of our own buttons, the process of a window whose
// program does not name it, and a script window whose background is a
// photograph of xlogo (desktop_window_picture.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/expressions/units.h"
#include "core/state/target_window.h"
#include "display/desktop/window_finder.h"
#include "display/x11/desktop.h"
#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "support/event_pump.h"
#include "support/running_program.h"
#include "support/script_harness.h"
#include "support/script_lines.h"
#include "support/view_fixture.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "support/x11_window_info.h"
#include "window_commands/desktop/foreign_window_cmd.h"
#include "window_commands/desktop/mouse_cmd.h"
#include "window_commands/element_cmd/element_cmd.h"

namespace qz::test {
namespace {

int PxX(double mm) {
  return static_cast<int>(std::lround(mm * kTwipsPerMm / Units().twipsPerPixelX));
}
int PxY(double mm) {
  return static_cast<int>(std::lround(mm * kTwipsPerMm / Units().twipsPerPixelY));
}
double MmX(int px) { return px * Units().twipsPerPixelX / kTwipsPerMm; }
double MmY(int px) { return px * Units().twipsPerPixelY / kTwipsPerMm; }

std::string Number(double value) {
  QString text = QString::number(value, 'f', 3);
  return text.toStdString();
}

QPoint PointerNow() {
  const QString location = XdotoolOutput({"getmouselocation", "--shell"});
  int x = -1;
  int y = -1;
  for (const QString& line : location.split('\n')) {
    if (line.startsWith("X=")) x = line.mid(2).toInt();
    if (line.startsWith("Y=")) y = line.mid(2).toInt();
  }
  return {x, y};
}

class DesktopCommandsX11 : public ViewFixture {
 protected:
  DesktopCommandsX11() {
    RegisterWindowFinder();
    // A window mapped before the window manager runs stays without a frame.
    PumpUntil(X11WindowManagerRunning);
  }

  static void Run(int32_t command, const std::vector<std::string>& options) {
    clScriptLine line;
    line.Command = command;
    for (const std::string& option : options) {
      line.SetOption(option.substr(0, 1), option.substr(1), true);
    }
    if (command == kMouseCommand) {
      MouseCmd(line);
    } else if (command == kForeignWindowCommand) {
      ForeignWindowCmd(line);
    } else {
      ElementCmd(line);
    }
  }

  // The window a search finds once it shows; 0 when none came.
  static int64_t WaitFor(const std::string& search) {
    int64_t found = 0;
    PumpUntil([&] {
      gTargetWnd() = 0;
      bool next = false;
      FindTargetWindow(search, next);
      found = gTargetWnd();
      return found != 0 && TheDesktop().Visible(static_cast<WindowId>(found));
    });
    return found;
  }

  static std::optional<QRect> Frame(int64_t window) {
    const std::optional<X11WindowInfo> info = QueryX11Window(static_cast<uint64_t>(window));
    const std::optional<std::array<int, 4>> extents =
        X11FrameExtents(static_cast<uint64_t>(window));
    if (!info || !extents) return std::nullopt;
    return QRect(info->screenX - (*extents)[0], info->screenY - (*extents)[2],
                 info->width + (*extents)[0] + (*extents)[1],
                 info->height + (*extents)[2] + (*extents)[3]);
  }

  QTemporaryDir folder_;
};

TEST_F(DesktopCommandsX11, TheMouseCommandPutsThePointerWhereTheScriptSays) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_TRUE(TheDesktop().Available());
  Run(kMouseCommand, {"B", "S", "X10", "Y20"});
  EXPECT_EQ(PointerNow(), QPoint(PxX(10), PxY(20)));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  Run(kMouseCommand, {"B", "S", "X0.5", "Y0.5"});
  EXPECT_EQ(PointerNow(), QPoint(screen.width() / 2, screen.height() / 2));
}

TEST_F(DesktopCommandsX11, OptionOneKeepsThePointerInsideTheWindowUntilACommandWithoutIt) {
  auto view = NewView("Gehege");
  Views().gCurrentView = view;
  QWidget* widget = view->Form().Widget();
  ASSERT_TRUE(
      PumpUntil([&] { return widget->isVisible() && QueryX11Window(view->Form().Handle()); }));
  PumpFor(std::chrono::milliseconds(300));
  const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
  Run(kMouseCommand,
      {"B", "1", "S", "X" + Number(MmX(area.center().x())), "Y" + Number(MmY(area.center().y()))});
  ASSERT_TRUE(Xdotool({"mousemove_relative", "--", "3000", "3000"}));
  PumpFor(std::chrono::milliseconds(200));
  const QPoint held = PointerNow();
  EXPECT_TRUE(area.contains(held)) << held.x() << "," << held.y();
  Run(kMouseCommand, {"B"});
  ASSERT_TRUE(Xdotool({"mousemove_relative", "--", "3000", "3000"}));
  PumpFor(std::chrono::milliseconds(200));
  EXPECT_FALSE(area.contains(PointerNow()));
}

// X errors for a window that is none (or went away) stay inside the adapter.
TEST_F(DesktopCommandsX11, AHandleThatIsNoWindowIsTakenSilently) {
  const std::string none = "#NUMMER=" + std::to_string(0x3FFFFF0);
  gTargetWnd() = 0;
  bool next = false;
  EXPECT_EQ(FindTargetWindow(none, next), "");
  EXPECT_EQ(gTargetWnd(), 0x3FFFFF0);
  Run(kForeignWindowCommand, {"T" + none, "NNeu", "P50", "X10", "W20", "Z", "A"});
  Run(kForeignWindowCommand, {"T" + none, "M"});
  Run(kForeignWindowCommand, {"T" + none, "R"});
  Run(kForeignWindowCommand, {"T" + none, "I"});
  Run(kForeignWindowCommand, {"T" + none, "C"});
  EXPECT_FALSE(TheDesktop().Exists(0x3FFFFF0));
  EXPECT_EQ(TheDesktop().Title(0x3FFFFF0), "");
  EXPECT_TRUE(TheDesktop().Icon(0x3FFFFF0, 32).isNull());
  // The connection still answers.
  EXPECT_FALSE(TheDesktop().ScreenSize().isEmpty());
}

TEST_F(DesktopCommandsX11, TheForeignWindowCommandMovesAndFadesXlogo) {
  RunningProgram xlogo("xlogo", {"-geometry", "200x150+300+200"});
  const int64_t window = WaitFor("#KLASSE=XLogo");
  ASSERT_NE(window, 0);
  bool next = false;
  gTargetWnd() = 0;
  EXPECT_EQ(FindTargetWindow("#KLASSE=XLogo", next), "xlogo");
  ASSERT_TRUE(PumpUntil([&] { return Frame(window).has_value(); }));

  Run(kForeignWindowCommand, {"T#KLASSE=XLogo", "X-50"});
  const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
  const int wantLeft = screenWidth - PxX(50);
  EXPECT_TRUE(PumpUntil([&] { return Frame(window) && Frame(window)->x() == wantLeft; }))
      << (Frame(window) ? Frame(window)->x() : -1) << " instead of " << wantLeft;

  Run(kForeignWindowCommand, {"Txlogo", "P50"});
  EXPECT_EQ(X11WindowOpacity(static_cast<uint64_t>(window)), 0x80808080u);
  Run(kForeignWindowCommand, {"Txlogo", "P0"});
  EXPECT_FALSE(X11WindowOpacity(static_cast<uint64_t>(window)).has_value());

  Run(kForeignWindowCommand, {"Txlogo", "W60", "H40"});
  EXPECT_TRUE(PumpUntil([&] {
    return Frame(window) && Frame(window)->size() == QSize(PxX(60), PxY(40));
  })) << (Frame(window) ? Frame(window)->width() : -1);

  const auto hasState = [window](const char* state) {
    const std::vector<std::string> states = X11NetWmStates(static_cast<uint64_t>(window));
    return std::find(states.begin(), states.end(), state) != states.end();
  };
  Run(kForeignWindowCommand, {"Txlogo", "M"});
  EXPECT_TRUE(PumpUntil([&] { return hasState("_NET_WM_STATE_MAXIMIZED_VERT"); }));
  Run(kForeignWindowCommand, {"Txlogo", "R"});
  EXPECT_TRUE(PumpUntil([&] { return !hasState("_NET_WM_STATE_MAXIMIZED_VERT"); }));
  Run(kForeignWindowCommand, {"Txlogo", "I"});
  EXPECT_TRUE(PumpUntil([&] { return hasState("_NET_WM_STATE_HIDDEN"); }));
  // A minimised window is not visible: the search takes it by its class.
  Run(kForeignWindowCommand, {"T#KLASSE=XLogo", "R"});
  EXPECT_TRUE(PumpUntil([&] {
    return !hasState("_NET_WM_STATE_HIDDEN") && TheDesktop().Visible(static_cast<WindowId>(window));
  }));
}

TEST_F(DesktopCommandsX11, TheTestClientIsFoundClickedWithShiftAndClosed) {
  const QString log = folder_.filePath("client.log");
  RunningProgram client(QUAZOR_X11_TEST_CLIENT, {log});
  const int64_t window = WaitFor("Quazor Testclient");
  ASSERT_NE(window, 0);

  // The child of a window that never shows is found below it.
  gTargetWnd() = 0;
  bool next = false;
  EXPECT_EQ(FindTargetWindow("kind im*", next), "Kind im Versteck");
  EXPECT_EQ(gTargetDepth(), 2);

  ASSERT_TRUE(PumpUntil([&] { return QueryX11Window(static_cast<uint64_t>(window)).has_value(); }));
  const X11WindowInfo info = *QueryX11Window(static_cast<uint64_t>(window));
  Run(kMouseCommand, {"B", "S", "X" + Number(MmX(info.screenX + 40)),
                      "Y" + Number(MmY(info.screenY + 30)), "T1", "U"});
  auto logged = [&log] {
    QFile file(log);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  };
  EXPECT_TRUE(PumpUntil([&] { return logged().contains("release 1 state 1"); }))
      << qPrintable(logged());
  EXPECT_TRUE(logged().contains("press 1 state 1")) << qPrintable(logged());

  Run(kForeignWindowCommand, {"TQuazor Testclient", "C", "A"});
  EXPECT_TRUE(PumpUntil([&] { return client.Process().state() == QProcess::NotRunning; }));
  EXPECT_TRUE(logged().contains("delete")) << qPrintable(logged());
}

TEST_F(DesktopCommandsX11, AClickOfTheMouseCommandPressesOurOwnButton) {
  auto view = NewView("Knopfwindow");
  Views().gCurrentView = view;
  view->Form().SetCaption("Knopfwindow");
  Run(kElementCommand, {"IOK", " OK", "X10", "Y10", "W30", "H10"});
  QPushButton* button = nullptr;
  // Member 0 of the button list is the hidden template.
  for (QPushButton* candidate : view->Form().Widget()->findChildren<QPushButton*>()) {
    if (candidate->text() == "OK") button = candidate;
  }
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return button->isVisible(); }));
  ASSERT_TRUE(Xdotool({"windowactivate", "--sync", QString::number(view->Form().Handle())}));
  bool clicked = false;
  QObject::connect(button, &QPushButton::clicked, [&clicked] { clicked = true; });
  PumpFor(std::chrono::milliseconds(300));
  const QPoint centre = button->mapToGlobal(button->rect().center());
  Run(kMouseCommand,
      {"B", "S", "X" + Number(MmX(centre.x())), "Y" + Number(MmY(centre.y())), "T1"});
  EXPECT_TRUE(PumpUntil([&clicked] { return clicked; }));
}

TEST_F(DesktopCommandsX11, AScriptWindowShowsAPhotographOfXlogo) {
  RunningProgram xlogo("xlogo", {"-geometry", "160x120+600+500"});
  ASSERT_NE(WaitFor("#KLASSE=XLogo"), 0);
  PumpFor(std::chrono::milliseconds(500));
  ScriptWindowRun run;
  const QString window = run.Start(
      {"^Test", "V81",
       Line("39", {" Fernbild", "GFern", "X20", "Y20", "W80", "H60", "P%FENSTER(xlogo)%"}),
       Line("31", {"E"})},
      "Fernbild");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(500));
  const QString shot = SaveWindowShot(window, "desktop_window_picture.png");
  ASSERT_FALSE(shot.isEmpty());
  // xlogo draws black on white: the photograph has both.
  const QImage image(shot);
  bool dark = false;
  bool light = false;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) {
      const int grey = qGray(image.pixel(x, y));
      dark |= grey < 40;
      light |= grey > 215;
    }
  }
  EXPECT_TRUE(dark && light);
  TheDesktop().Close(window.toULongLong());
  EXPECT_EQ(run.Finished().exitCode, 0);
}

// xlogo and xmessage name no process on their windows (_NET_WM_PID): the
// program asks the X server, which knows the process of each local client.
TEST_F(DesktopCommandsX11, TheProcessOfAForeignWindowIsTheOneTheServerKnows) {
  RunningProgram xlogo("xlogo", {"-geometry", "150x120+600+400"});
  RunningProgram xmessage("xmessage", {"-geometry", "+100+500", "Nachricht ohne Prozess"});
  ASSERT_NE(WaitFor("#KLASSE=XLogo"), 0);
  ASSERT_NE(WaitFor("#KLASSE=Xmessage"), 0);
  ScriptHarness harness;
  harness.WriteScript("t.QZ4", {"^Test", "V81", Trace("[Qz.FENSTER(#KLASSE=XLogo).PROZESSID]"),
                                Trace("[Qz.FENSTER(xmessage).PROZESSID]"),
                                Trace("[Qz.FENSTER(Gibtsnicht).PROZESSID]"), ShowTraceAndEnd()});
  std::unique_ptr<QProcess> program = harness.StartOnDisplay({"t.QZ4"});
  const ScriptRun run = harness.Finish(*program);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ShownTrace(run), std::to_string(xlogo.Process().processId()) + ";" +
                                 std::to_string(xmessage.Process().processId()) + ";0;");
}

TEST_F(DesktopCommandsX11, TheWindowRemoteExampleListsFadesClicksAndClosesXlogo) {
  RunningProgram xlogo("xlogo", {"-geometry", "150x120+600+400"});
  const int64_t logo = WaitFor("xlogo");
  ASSERT_NE(logo, 0);
  ScriptHarness harness;
  std::unique_ptr<QProcess> program = harness.StartOnDisplay(
      {std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/window_remote.QZ4"});
  QString remote;
  ASSERT_TRUE(PumpUntil([&] {
    remote = XdotoolOutput({"search", "--onlyvisible", "--name", "^Fensterfernbedienung$"})
                 .section('\n', 0, 0);
    return !remote.isEmpty();
  }));
  PumpFor(std::chrono::milliseconds(500));
  const auto press = [&remote](double xMm, double yMm) {
    EXPECT_TRUE(ClickAtMm(remote, xMm, yMm));
    PumpFor(std::chrono::milliseconds(500));
  };
  press(21, 28.5);  // Liste
  press(91, 28.5);  // Abblenden
  EXPECT_TRUE(PumpUntil([&] { return X11WindowOpacity(static_cast<uint64_t>(logo)).has_value(); }));
  EXPECT_FALSE(SaveWindowShot(remote, "window_remote.png", true).isEmpty());
  press(21, 42.5);  // Schließen
  EXPECT_TRUE(PumpUntil([&] { return xlogo.Process().state() == QProcess::NotRunning; }));
  press(91, 42.5);  // Ende
  const ScriptRun run = harness.Finish(*program);
  ASSERT_FALSE(run.dialogs.empty()) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Offene Fenster");
  EXPECT_NE(run.dialogs[0].text.find("xlogo | "), std::string::npos) << run.dialogs[0].text;
  EXPECT_NE(run.dialogs[0].text.find("Fensterfernbedienung | "), std::string::npos);
}

}  // namespace
}  // namespace qz::test
