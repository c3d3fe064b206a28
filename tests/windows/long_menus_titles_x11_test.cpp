// What the screen shows of long menus, short boxes and titles, on an X server
// with a window manager: a popup menu of 1,000 entries and a menu of 200 entries
// stay one column no taller than the screen (they scroll), a message box with a
// short text is as wide as its title, and a title with umlauts reaches WM_NAME
// whole when the user's locale is not installed. The menus and the box are kept
// as PNGs (long_popup.png, long_menu.png, short_box.png).
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QString>
#include <chrono>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "support/x11_window_info.h"

namespace qz::test::screen_details_x11 {
namespace {

// The largest visible window of the program other than `besides`: an open menu.
QString OpenMenu(const QString& besides) {
  QString menu;
  PumpUntil(
      [&] {
        int largest = 0;
        const QStringList shown =
            XdotoolOutput({"search", "--onlyvisible", "--class", "quazor"}).split('\n');
        for (const QString& id : shown) {
          if (id.isEmpty() || id == besides) continue;
          const auto info = QueryX11Window(id.toULongLong());
          if (info && info->width * info->height > largest) {
            largest = info->width * info->height;
            menu = id;
          }
        }
        return !menu.isEmpty() && largest > 100 * 100;
      },
      std::chrono::seconds(15));
  return menu;
}

// One column, no taller than the screen, and long enough to need scrolling.
void ExpectScrollingColumn(const QString& menu, const char* what) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const auto info = QueryX11Window(menu.toULongLong());
  ASSERT_TRUE(info.has_value()) << what;
  EXPECT_LT(info->width, screen.width() / 3) << what << ": one column";
  EXPECT_LE(info->height, screen.height()) << what;
  EXPECT_GT(info->height, screen.height() / 2) << what << ": as tall as the screen allows";
}

std::string Entries(int count, const char* separator) {
  std::string text;
  for (int n = 1; n <= count; ++n) {
    if (n > 1) text += separator;
    text += "Eintrag " + std::to_string(n);
  }
  return text;
}

class ScreenDetailsX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kQtOnX11);
    EXPECT_TRUE(PumpUntil(X11WindowManagerRunning));
    // Real menus and boxes: no log, no answers.
    run_.Harness().SetEnvironment("QUAZOR_DIALOG_LOG", "");
    run_.Harness().SetEnvironment("QUAZOR_DIALOG_ANSWERS", "");
  }
  // Starts the script, opens its menu (with the key, when one is given), keeps
  // the menu as a PNG and checks that it scrolls; Escape closes it.
  void CheckLongMenu(const std::vector<std::string>& lines, const QString& title,
                     const QString& key, const QString& shot, const char* what) {
    const QString window = run_.Start(lines, title);
    ASSERT_FALSE(window.isEmpty());
    PumpFor(std::chrono::milliseconds(300));
    if (!key.isEmpty()) {
      ASSERT_TRUE(Xdotool({"key", key}));
    }
    const QString menu = OpenMenu(window);
    ASSERT_FALSE(menu.isEmpty()) << what << " opens";
    PumpFor(std::chrono::milliseconds(300));
    SaveWindowShot(menu, shot);
    ExpectScrollingColumn(menu, what);
    Xdotool({"key", "Escape"});
  }
  ScriptWindowRun run_;
};

TEST_F(ScreenDetailsX11, APopupMenuOfAThousandEntriesScrolls) {
  const std::vector<std::string> lines = {
      "^Test",
      "V81",
      Line("39", {" Auswahl", "W100", "H60"}),
      Line("31", {"P1"}),
      Line("54", {" " + Entries(1000, "\xC2\xB6"), "IListe"}),
      Line("31", {"E"}),
  };
  CheckLongMenu(lines, QStringLiteral("Auswahl"), {}, QStringLiteral("long_popup.png"),
                "the popup menu");
}

TEST_F(ScreenDetailsX11, AMenuOfTwoHundredEntriesScrolls) {
  std::vector<std::string> lines = {"^Test", "V81", Line("39", {" Men\xC3\xBC", "W100", "H60"})};
  const std::string caption = "\xC2\xAE";  // the menu command's caption option
  const std::string id = "\xC2\xAF";       // its ID option
  for (int n = 1; n <= 200; ++n) {
    const std::string number = std::to_string(n);
    lines.push_back(Line("50", {" &Datei", caption + "Eintrag " + number, id + "e" + number}));
  }
  lines.push_back(Line("31", {"E"}));
  CheckLongMenu(lines, QString::fromUtf8("Menü"), QStringLiteral("alt+d"),
                QStringLiteral("long_menu.png"), "the menu");
}

TEST_F(ScreenDetailsX11, AShortBoxIsAsWideAsItsTitle) {
  const QString title = QStringLiteral("Druckauftrag abgeschlossen und abgelegt");
  const std::vector<std::string> lines = {
      "^Test",
      "V81",
      Line("3", {" Gedruckt.", "T" + title.toStdString()}),
      End(),
  };
  const QString box = run_.Start(lines, title);
  ASSERT_FALSE(box.isEmpty());
  PumpFor(std::chrono::milliseconds(300));
  SaveWindowShot(box, QStringLiteral("short_box.png"), true);
  const QRect outer = OuterRect(box);
  const auto frame = X11FrameExtents(box.toULongLong());
  ASSERT_TRUE(frame.has_value());
  // The window manager's title bar: the bold title beside its buttons, each about
  // as wide as the bar is high (an icon, minimise, maximise, close).
  QFont bold = QGuiApplication::font();
  bold.setBold(true);
  const int titleBar = (*frame)[2];
  const int needed = QFontMetrics(bold).horizontalAdvance(title) + 4 * titleBar;
  EXPECT_GE(outer.width(), needed) << "title bar " << titleBar;
  Xdotool({"key", "Return"});
  EXPECT_EQ(run_.Finished().exitCode, 0);
}

TEST_F(ScreenDetailsX11, ATitleWithUmlautsReachesWmNameWithoutTheUsersLocale) {
  // A German locale that this machine does not have installed.
  run_.Harness().SetEnvironment("LC_ALL", "");
  run_.Harness().SetEnvironment("LC_CTYPE", "");
  run_.Harness().SetEnvironment("LANG", "de_DE.UTF-8");
  const std::vector<std::string> lines = {
      "^Test",
      "V81",
      Line("39", {" Gr\xC3\xB6\xC3\x9F"
                  "e \xC3\xBC"
                  "ber alles",
                  "W100", "H60"}),
      Line("31", {"E"}),
  };
  const QString window = run_.Start(lines, QString::fromUtf8("Größe über alles"));
  ASSERT_FALSE(window.isEmpty());
  const auto name = X11WmName(window.toULongLong());
  ASSERT_TRUE(name.has_value());
  // Latin-1 text goes as STRING, anything else as compound text; both carry
  // the umlauts as the one byte each that the type says.
  EXPECT_TRUE(name->type == "STRING" || name->type == "COMPOUND_TEXT") << name->type;
  EXPECT_EQ(name->bytes,
            "Gr\xF6\xDF"
            "e \xFC"
            "ber alles");
}

}  // namespace
}  // namespace qz::test::screen_details_x11
