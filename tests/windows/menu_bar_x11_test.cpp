// Menus as a person uses them, on an X server with a window manager: a real
// script builds a menu bar, xdotool opens it with Alt and the mnemonic, the touch
// label reads the touched item, Enter chooses it and its click label ends the
// program; a right click on the menu example's window opens its context menu at
// the pointer; a window that gets a bar keeps the outer height its command set.
// Screenshots of the open menu bar (menu_bar.png), of the context menu
// (popup_menu.png) and of the window with its bar (menu_height.png) are saved
// beside the test binary.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/text.h"
#include "support/event_pump.h"
#include "support/example_script.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "support/x11_window_info.h"

namespace qz::test {
namespace {

std::vector<std::string> MenuScript() {
  return {
      "^Men\xC3\xBC",
      "V81",
      Line("39", {" Ohne", "GOhne", "X300", "Y30", "W90", "H50"}),
      Line("39", {" Men\xC3\xBCleiste", "GLeiste", "X40", "Y30", "W90", "H50"}),
      Line("38", {"IOben", " Oben", "X0", "Y0", "W30", "H8"}),
      Line("50", {" &Datei",
                  "\xC2\xAE&\xC3\x96"
                  "ffnen",
                  "\xC2\xAF"
                  "open"}),
      Line("50", {" &Datei", "\xC2\xAE-"}),
      Line("50", {" &Datei", "\xC2\xAE&Ende",
                  "\xC2\xAF"
                  "ende"}),
      Line("50", {" &Hilfe", "\xC2\xAE&Info",
                  "\xC2\xAF"
                  "info"}),
      Line("31", {"E"}),
      Label("Anzeige_Men\xC3\xBC"
            "Ber\xC3\xBChrt"),
      Trace("[Qz.Anzeige.BER\xC3\x9CHRTESMEN\xC3\x9C]"),
      Return(),
      Label("Anzeige_Men\xC3\xBC_open_Klick"),
      Trace("Klick"),
      Trace("[Qz.Anzeige.AUSSENH\xC3\x96HE]"),
      Trace("[Qz.Anzeige(Ohne).AUSSENH\xC3\x96HE]"),
      Trace("[Qz.Anzeige.INNENH\xC3\x96HE]"),
      Trace("[Qz.Anzeige(Ohne).INNENH\xC3\x96HE]"),
      ShowTraceAndEnd(),
  };
}

// Saves the screen below and around the window's frame, where its menus open.
QString SaveScreenAround(const QRect& outer, const QString& name) {
  const QRect area = outer.adjusted(-20, -20, 200, 200);
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(),
                                                                    area.width(), area.height());
  const QString path = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name);
  if (shot.isNull() || !shot.save(path, "PNG")) return {};
  std::printf("screenshot: %s\n", qPrintable(path));
  return path;
}

// The visible windows of the program other than its script window.
QStringList OtherProgramWindows(const QString& window) {
  QStringList others;
  for (const QString& id :
       XdotoolOutput({"search", "--onlyvisible", "--classname", "quazor"}).split('\n')) {
    if (!id.isEmpty() && id != window) others << id;
  }
  return others;
}

// A window's place and size on the screen.
QRect WindowGeometry(const QString& id) {
  const std::optional<X11WindowInfo> info = QueryX11Window(id.toULongLong());
  return info ? QRect(info->screenX, info->screenY, info->width, info->height) : QRect();
}

TEST(MenuBarX11, KeyboardOpensTheMenuTouchesAndChoosesAnItem) {
  ASSERT_TRUE(kQtOnX11);
  ScriptWindowRun run;
  const QString window = run.Start(MenuScript(), "Men\xC3\xBCleiste");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(300));
  ASSERT_TRUE(Xdotool({"key", "--window", window, "alt+d"}));
  PumpFor(std::chrono::milliseconds(500));
  ASSERT_FALSE(OtherProgramWindows(window).isEmpty()) << "the menu Datei is open";
  const QString shot = SaveScreenAround(OuterRect(window), "menu_bar.png");
  EXPECT_FALSE(shot.isEmpty());
  ASSERT_TRUE(Xdotool({"key", "Return"}));
  const ScriptRun ended = run.Finished();
  ASSERT_FALSE(ended.dialogs.empty()) << ended.err;
  EXPECT_EQ(ended.dialogs.back().title, "Beenden");
  const std::string trace = ended.dialogs.back().text;
  EXPECT_EQ(trace.substr(0, trace.find("Klick;") + 6), "open;Klick;");
  // The bar lies inside the outer rectangle: both windows are as high as their
  // command made them, and the bar takes its room from the client area.
  const std::vector<double> heights = TracedNumbers(trace.substr(trace.find("Klick;") + 6));
  ASSERT_EQ(heights.size(), 4u) << trace;
  EXPECT_NEAR(heights[0], 50, 0.3) << trace;
  EXPECT_NEAR(heights[1], 50, 0.3) << trace;
  EXPECT_LT(heights[2], heights[3] - 3) << trace;
}

// The editor of a new user: a sizable window gets its menu bar after its
// window command. A click reads its height back, closes it and makes it again
// with the height it read, as a script that keeps its window size in an INI file
// does at every start.
TEST(MenuBarX11, TheOuterHeightStaysWhatTheWindowCommandSetWhenTheBarComes) {
  ASSERT_TRUE(kQtOnX11);
  const std::string menu = Line("50", {" &Datei",
                                       "\xC2\xAE&\xC3\x96"
                                       "ffnen",
                                       "\xC2\xAF"
                                       "open"});
  ScriptWindowRun run;
  const QString window = run.Start(
      {
          "^Editor",
          "V81",
          Line("39", {" Editor", "W100", "H100", "S"}),
          menu,
          Line("31", {"E"}),
          Label("Anzeige_Klick"),
          Trace("[Anzeige.AUSSENH\xC3\x96HE]"),
          Assign("h", "[Anzeige.AUSSENH\xC3\x96HE]"),
          Line("39", {"U"}),
          Line("39", {" Editor", "W100", "H[h]", "S"}),
          menu,
          Trace("[Anzeige.AUSSENH\xC3\x96HE]"),
          ShowTraceAndEnd(),
      },
      "Editor");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(300));
  const QRect outer = OuterRect(window);
  EXPECT_NEAR(outer.height(), MmToScreenPx(100), 2) << "the frame, the bar and the client area";
  EXPECT_FALSE(SaveWindowShot(window, "menu_height.png", true).isEmpty());
  ASSERT_TRUE(ClickAtMm(window, 50, 50));
  const std::vector<double> heights = TracedNumbers(ShownTrace(run.Finished()));
  ASSERT_EQ(heights.size(), 2u);
  EXPECT_NEAR(heights[0], 100, 0.3);
  EXPECT_NEAR(heights[1], 100, 0.3) << "the window does not grow from start to start";
}

TEST(MenuBarX11, RightClickOnTheExampleOpensItsContextMenuAtThePointer) {
  ASSERT_TRUE(kQtOnX11);
  std::vector<std::string> lines = ExampleScriptLines("menus.QZ4");
  ASSERT_FALSE(lines.empty());
  ScriptWindowRun run;
  // The real menu shows: no dialog log, and the choice ends the program with its number.
  run.Harness().SetEnvironment("QUAZOR_DIALOG_LOG", "");
  lines.push_back(Label("PopupMen\xC3\xBC(Bearbeiten)_2"));
  lines.push_back(ExitCode("[Qz.POPUPMEN\xC3\x9C]"));
  lines.push_back(End());
  const QString window = run.Start(lines,
                                   "Men\xC3\xBC"
                                   "s und Kontextmen\xC3\xBC");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(300));
  const int x = MmToScreenPx(60);
  const int y = MmToScreenPx(35);
  ASSERT_TRUE(Xdotool(
      {"mousemove", "--window", window, QString::number(x), QString::number(y), "click", "3"}));
  QStringList popups;
  PumpUntil([&] {
    popups = OtherProgramWindows(window);
    return !popups.isEmpty();
  });
  ASSERT_EQ(popups.size(), 1) << "the context menu is open";
  const QRect menu = WindowGeometry(popups.front());
  const QStringList pointer = XdotoolOutput({"getmouselocation", "--shell"}).split('\n');
  const int pointerX = pointer.value(0).section('=', 1).toInt();
  const int pointerY = pointer.value(1).section('=', 1).toInt();
  EXPECT_NEAR(menu.left(), pointerX, 4);
  EXPECT_NEAR(menu.top(), pointerY, 4);
  EXPECT_FALSE(SaveScreenAround(OuterRect(window), "popup_menu.png").isEmpty());
  ASSERT_TRUE(Xdotool({"key", "Down", "Down", "Return"}));
  const ScriptRun ended = run.Finished();
  EXPECT_EQ(ended.exitCode, 2) << ended.err;
}

TEST(MenuBarX11, PopupMenuAtAPlaceOfTheClientArea) {
  ASSERT_TRUE(kQtOnX11);
  ScriptWindowRun run;
  run.Harness().SetEnvironment("QUAZOR_DIALOG_LOG", "");
  const QString window = run.Start(
      {
          "^Platz",
          "V81",
          Line("39", {" Platz", "GPlatz", "X40", "Y30", "W90", "H50"}),
          Line("31", {"E"}),
          Label("Anzeige_Maustaste_oben"),
          Line("54", {" Eins\xC2\xB6Zwei", "X20", "Y10"}),
          Return(),
          Label("PopupMen\xC3\xBC_"),
          ExitCode("7"),
          End(),
      },
      "Platz");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(300));
  ASSERT_TRUE(Xdotool({"mousemove", "--window", window, "5", "5", "click", "3"}));
  QStringList popups;
  PumpUntil([&] {
    popups = OtherProgramWindows(window);
    return !popups.isEmpty();
  });
  ASSERT_EQ(popups.size(), 1) << "the popup menu is open";
  // X and Y count from the client area's corner, not from the pointer.
  const QRect client = WindowGeometry(window);
  const QRect menu = WindowGeometry(popups.front());
  EXPECT_NEAR(menu.left(), client.left() + MmToScreenPx(20), 2);
  EXPECT_NEAR(menu.top(), client.top() + MmToScreenPx(10), 2);
  ASSERT_TRUE(Xdotool({"key", "Escape"}));
  EXPECT_EQ(run.Finished().exitCode, 7) << "a dismissed menu runs the label of no choice";
}

}  // namespace
}  // namespace qz::test
