// Tray icons and hover balloons as a person sees them on an X server: with a
// tray host (trayer) running, a script's icon appears in the tray and a double
// click on it runs the icon's label; a balloon tip appears over a button once
// the pointer rested on it for the balloon's delay, and goes when the pointer
// leaves. The screenshots are saved beside the test binary (tray_icon.png,
// hover_balloon.png).
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "support/x11_window_info.h"

namespace qz::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// The share of a picture's pixels that have exactly this colour.
double ShareOfColour(const QImage& picture, const QColor& colour) {
  if (picture.isNull()) return 0;
  int64_t matching = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) matching += picture.pixelColor(x, y) == colour;
  }
  return static_cast<double>(matching) / (static_cast<double>(picture.width()) * picture.height());
}

// A part of the screen, saved as a PNG beside the test binary.
QImage SaveScreenPart(const QRect& part, const QString& name) {
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, part.x(), part.y(),
                                                                    part.width(), part.height());
  const QString path = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name);
  if (shot.isNull() || !shot.save(path, "PNG")) return {};
  std::printf("screenshot: %s\n", qPrintable(path));
  return shot.toImage();
}

bool SaveIconPicture(const std::string& path, Qt::GlobalColor colour) {
  QImage picture(32, 32, QImage::Format_RGB32);
  picture.fill(colour);
  return picture.save(QString::fromStdString(path), "PNG");
}

// The tray host's panel: its window and where it lies.
struct TrayPanel {
  QString window;
  QRect area;
};

std::optional<TrayPanel> FindTrayPanel() {
  const QString window = XdotoolOutput({"search", "--classname", "^panel$"}).section('\n', 0, 0);
  if (window.isEmpty()) return std::nullopt;
  const std::optional<X11WindowInfo> info = QueryX11Window(window.toULongLong());
  if (!info) return std::nullopt;
  return TrayPanel{window, QRect(info->screenX, info->screenY, info->width, info->height)};
}

// The panel once it holds an icon (it grows from its empty width then), after
// the time the icon takes to settle; nothing when no icon came.
std::optional<TrayPanel> PanelHoldingTheIcon(milliseconds settle) {
  std::optional<TrayPanel> panel;
  const bool holds = PumpUntil(
      [&] {
        panel = FindTrayPanel();
        return panel && panel->area.width() >= 16;
      },
      seconds(20));
  if (!holds) return std::nullopt;
  PumpFor(settle);
  return FindTrayPanel();
}

class TrayHostX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kQtOnX11);
    trayer_.start("trayer", TrayerArguments());
    ASSERT_TRUE(trayer_.waitForStarted()) << "trayer is not installed";
    ASSERT_TRUE(PumpUntil([] { return X11SelectionOwned("_NET_SYSTEM_TRAY_S0"); }, seconds(10)));
  }
  virtual QStringList TrayerArguments() const {
    return {"--edge",   "top", "--align",         "right", "--widthtype",       "request",
            "--height", "32",  "--SetDockType",   "false", "--SetPartialStrut", "false",
            "--transparent", "false"};
  }
  void TearDown() override {
    trayer_.kill();
    trayer_.waitForFinished();
  }

  QProcess trayer_;
  ScriptHarness harness_;
};

// The icon belongs to the program, not to a window: its labels run while the
// script waits endlessly and while it shows a window modally.
TEST_F(TrayHostX11, TheIconAppearsInTheTrayAndADoubleClickRunsItsLabel) {
  ASSERT_TRUE(SaveIconPicture(harness_.Folder() + "rot.png", Qt::red));
  const struct {
    const char* name;
    std::string wait;
  } cases[] = {
      {"endless wait", Line("31", {"E"})},
      {"modal window", Line("39", {" Modal gezeigt", "X20", "Y60", "W80", "H40", "Q"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    harness_.WriteScript("t.QZ4", {
                                      "^Taskleiste",
                                      "V81",
                                      Line("56", {" Quazor im Test", "E", "D1", "Irot.png"}),
                                      c.wait,
                                      Label("Taskleiste(1)_MaustasteLinks_DoppelKlick"),
                                      ExitCode("7"),
                                      End(),
                                  });
    const auto program = harness_.StartOnDisplay({"t.QZ4"});
    std::optional<TrayPanel> panel = PanelHoldingTheIcon(milliseconds(800));
    ASSERT_TRUE(panel);
    const QImage shot = SaveScreenPart(panel->area, "tray_icon.png");
    EXPECT_GT(ShareOfColour(shot, QColor(Qt::red)), 0.3);
    if (c.wait.rfind("39", 0) == 0) {
      SaveScreenPart(QGuiApplication::primaryScreen()->geometry(), "tray_modal.png");
    }

    ASSERT_TRUE(Xdotool({"mousemove", QString::number(panel->area.center().x()),
                         QString::number(panel->area.center().y())}));
    PumpFor(milliseconds(200));
    ASSERT_TRUE(Xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
    const ScriptRun run = harness_.Finish(*program);
    EXPECT_EQ(run.exitCode, 7) << run.err;
    // The panel shrinks back once the icon is gone.
    PumpUntil(
        [&] {
          panel = FindTrayPanel();
          return panel && panel->area.width() < 16;
        },
        seconds(5));
  }
}

// The balloon of an icon opens at the icon, which sits in the tray at the top
// right of the screen: its colour fills part of the screen there and nothing
// of it shows at the top left corner.
// A panel with trayer's own defaults, which the window manager treats as a dock
// with a strut: it docks a new icon a moment after the icon is shown.
class DockedTrayHostX11 : public TrayHostX11 {
 protected:
  QStringList TrayerArguments() const override {
    return {"--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24",
            "--SetDockType", "true"};
  }
};

TEST_F(DockedTrayHostX11, TheIconsBalloonOpensAtTheIcon) {
  ASSERT_TRUE(SaveIconPicture(harness_.Folder() + "rot.png", Qt::red));
  harness_.WriteScript("t.QZ4", {
                                    "^Taskleiste",
                                    "V81",
                                    Line("56", {" Quazor im Test", "E", "D0", "Irot.png",
                                                "BHallo!;Ein Gru\xC3\x9F aus der Taskleiste;1;20"}),
                                    Line("31", {"P6"}),
                                    End(),
                                });
  const auto program = harness_.StartOnDisplay({"t.QZ4"});
  const std::optional<TrayPanel> panel = PanelHoldingTheIcon(milliseconds(1500));
  ASSERT_TRUE(panel);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The balloon is the one light thing on the black screen besides the red icon.
  const auto lightShare = [](const QImage& picture) {
    if (picture.isNull()) return 0.0;
    int64_t light = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) light += picture.pixelColor(x, y).lightness() > 200;
    }
    return static_cast<double>(light) / (static_cast<double>(picture.width()) * picture.height());
  };
  SaveScreenPart(screen, "tray_balloon.png");
  const QRect nearIcon =
      QRect(panel->area.right() - 400, panel->area.top(), 420, panel->area.height() + 200) & screen;
  EXPECT_GT(lightShare(SaveScreenPart(nearIcon, "tray_balloon_at_icon.png")), 0.05);
  const QRect farCorner(screen.left(), screen.top(), 400, 200);
  EXPECT_EQ(lightShare(SaveScreenPart(farCorner, "tray_balloon_corner.png")), 0);
  const ScriptRun run = harness_.Finish(*program);
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

std::vector<std::string> HoverBalloonScript() {
  return {
      "^Sprechblase",
      "V81",
      Line("39", {" Sprechblase", "X40", "Y30", "W80", "H50"}),
      Line("38", {"IKnopf", " Zeig mir was", "X10", "Y10", "W40", "H10"}),
      Assign("Anzeige.ELEMENT(Knopf).BALLOON.HINTERGRUNDFARBE", "$65535"),
      Assign("Anzeige.ELEMENT(Knopf).BALLOON.VERZÖGERUNG", "0,4"),
      Assign("Anzeige.ELEMENT(Knopf).BALLOON.TITEL", "Ein Tipp"),
      Assign("Anzeige.ELEMENT(Knopf).BALLOON.ICON", "1"),
      Assign("Anzeige.ELEMENT(Knopf).BALLOON.TEXT", "Hallo aus der Sprechblase!"),
      Line("31", {"E"}),
  };
}

TEST(HoverBalloonX11, TheTipAppearsAfterItsDelayWhileThePointerRestsOnTheButton) {
  ASSERT_TRUE(kQtOnX11);
  ScriptWindowRun run;
  const QString window = run.Start(HoverBalloonScript(), "Sprechblase");
  ASSERT_FALSE(window.isEmpty());
  ASSERT_TRUE(Xdotool({"mousemove", "--window", window, "0", "0"}));
  PumpFor(milliseconds(300));
  const QRect outer = OuterRect(window);
  ASSERT_FALSE(outer.isEmpty());
  // The window and what lies below it, where the tip opens.
  const QRect around = outer.adjusted(0, 0, 200, 200);
  const QColor yellow(255, 255, 0);

  ASSERT_TRUE(Xdotool({"mousemove", "--window", window, QString::number(MmToScreenPx(30)),
                       QString::number(MmToScreenPx(15))}));
  PumpFor(milliseconds(150));
  EXPECT_EQ(ShareOfColour(SaveScreenPart(around, "hover_balloon_early.png"), yellow), 0);

  PumpFor(milliseconds(700));
  const double shown = ShareOfColour(SaveScreenPart(around, "hover_balloon.png"), yellow);
  EXPECT_GT(shown, 0.01);

  ASSERT_TRUE(Xdotool({"mousemove", "--window", window, "2", "2"}));
  PumpFor(milliseconds(300));
  EXPECT_EQ(ShareOfColour(SaveScreenPart(around, "hover_balloon_after.png"), yellow), 0);
}

// A rectangular tip that the script places on its window, and the balloon of a
// text field below the field.
std::vector<std::string> PlacedTipsScript() {
  return {
      "^Platziert",
      "V81",
      Line("39", {" Platziert", "GHaupt", "X40", "Y30", "W100", "H60"}),
      Line("38", {"IEingabe", "T", "X10", "Y5", "W50", "H8"}),
      Assign("BALLOON(w).TYP", "0"),
      Assign("BALLOON(w).HINTERGRUNDFARBE", "$16776960"),
      Assign("BALLOON(w).TEXT", "Ein Tipp am Fenster"),
      Assign("BALLOON(w).FENSTER", "Haupt"),
      Assign("BALLOON(w).ZEIGENANPOSITION", "60;40"),
      Assign("Anzeige.ELEMENT(Eingabe).BALLOON", "Hinweis;Bitte etwas eingeben;2"),
      Line("31", {"E"}),
  };
}

TEST(PlacedTipsX11, TheWindowTipStandsWhereTheScriptPutItAndTheFieldsBalloonBelowTheField) {
  ASSERT_TRUE(kQtOnX11);
  ScriptWindowRun run;
  const QString window = run.Start(PlacedTipsScript(), "Platziert");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(milliseconds(300));
  const QRect outer = OuterRect(window);
  ASSERT_FALSE(outer.isEmpty());
  const QImage shot = SaveScreenPart(outer.adjusted(0, 0, 200, 120), "placed_tips.png");
  const std::optional<X11WindowInfo> client = QueryX11Window(window.toULongLong());
  ASSERT_TRUE(client);
  // The rectangle opens at its point, 60 / 40 mm of the client area.
  const QPoint corner(client->screenX - outer.x() + MmToScreenPx(60) + 3,
                      client->screenY - outer.y() + MmToScreenPx(40) + 3);
  EXPECT_EQ(shot.pixelColor(corner), QColor(0, 255, 255));
  EXPECT_GT(ShareOfColour(shot, QColor(0, 255, 255)), 0.005);
  // The field's balloon covers the window below the field's bottom (13 mm),
  // past its pointer; the window's own colour shows far from both tips.
  const QPoint client0(client->screenX - outer.x(), client->screenY - outer.y());
  const QColor below =
      shot.pixelColor(client0 + QPoint(MmToScreenPx(10) + 30, MmToScreenPx(13) + 24));
  const QColor window0 = shot.pixelColor(client0 + QPoint(MmToScreenPx(5), MmToScreenPx(55)));
  EXPECT_NE(below, window0);
}

}  // namespace
}  // namespace qz::test
