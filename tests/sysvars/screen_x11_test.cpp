// The screen on a real X server (Xvfb, one 1280 x 1024 screen at depth 24, with
// a window manager): the BILDSCHIRM readers against the server, the refusal of
// a mode the device lacks, the mouse moved and clicked through the writer, the
// colour of a screen pixel and the screen pictures over a window of a known
// colour, and a text drawn on the desktop. A screenshot is saved beside the
// test binary (screen_desktop_text.png).
#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <cmath>

#include "core/substitution/substitution.h"
#include "display/screens/screen_grab.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "picture_sources/picture_names.h"
#include "pictures/scratch_box.h"
#include "support/dialog_automation.h"
#include "support/event_pump.h"
#include "support/temp_tree.h"
#include "support/view_fixture.h"
#include "support/x11_input.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"
#include "window_sysvars/screen/desktop_text.h"
#include "windows/forms/controls/control.h"

namespace qz::test {
namespace {

class ScreenX11 : public ViewFixture {
 protected:
  ScreenX11() {
    RegisterSysVars();
    RegisterWindowSysVars();
  }
  static void Write(const std::string& name, const std::string& value) {
    CurrentScript().Variables->SetVar(name, value);
  }
  static std::string Read(const std::string& text) { return SubstVars(text); }

  // A frameless window of one colour at a known place, shown and painted.
  static std::unique_ptr<QWidget> ColourWindow(QRect where, QColor colour) {
    auto window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint | Qt::ToolTip);
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour);
    window->setPalette(palette);
    window->setGeometry(where);
    window->show();
    const QPoint middle = where.center();
    PumpUntil([&] {
      const std::optional<QColor> seen = GrabScreenPixel(middle);
      return seen && *seen == colour;
    });
    return window;
  }
};

TEST_F(ScreenX11, ReadersAgreeWithTheServer) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  const std::string name = QGuiApplication::primaryScreen()->name().toStdString();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[Qz.BILDSCHIRM.ANZAHL]", "1"},
      {"[Qz.BILDSCHIRM.ANZAHLGES]", "2"},
      {"[Qz.BILDSCHIRM.PRIM\xC4R]", "1"},
      {"[Qz.BILDSCHIRM.BREITEP]", "1280"},
      {"[Qz.BILDSCHIRM.H\xD6HEP]", "1024"},
      {"[Qz.BILDSCHIRM(2).BREITEP]", "0"},
      {"[Qz.BILDSCHIRM.DESKTOPBREITEP]", "1280"},
      {"[Qz.BILDSCHIRM.GER\xC4TE]", "1"},
      {"[Qz.BILDSCHIRM.GER\xC4TENAME]", name},
      {"[Qz.BILDSCHIRM.GER\xC4TENUMMER]", "1"},
      {"[Qz.BILDSCHIRM.MONITORNUMMER]", "1"},
      {"[Qz.BILDSCHIRM(2).GER\xC4TENAME]", ""},
      {"[Qz.BILDSCHIRM.AUFL\xD6SUNGEN 0;0;32]", Read("[Qz.BILDSCHIRM.AUFL\xD6SUNG]")},
      {"[Qz.BILDSCHIRM.AUFL\xD6SUNGEN 0;0;16]", ""},
      {"[Qz.BILDSCHIRM.AUFL\xD6SUNGEN 333]", ""},
      {"[Qz.BILDSCHIRM.FARBEN]", "4294967296"},
  };
  for (const auto& [reference, value] : cases) EXPECT_EQ(Read(reference), value) << reference;
  EXPECT_EQ(Read("[Qz.BILDSCHIRM.AUFL\xD6SUNG]").substr(0, 13), "1280;1024;32;");
}

TEST_F(ScreenX11, AModeTheDeviceLacksIsRefusedAndTheModeStays) {
  TempTree tree;
  AutomatedDialogs dialogs(tree.Path());
  dialogs.Answer("Ignorieren\nIgnorieren\nIgnorieren\n");
  const std::string before = Read("[Qz.BILDSCHIRM.AUFL\xD6SUNG]");
  struct Case {
    std::string key, value, mode;
  };
  const std::vector<Case> cases = {
      {"AUFL\xD6SUNG", "640;480;32;60", "640;480;32;60"},
      {"AUFL\xD6SUNG", ";;16", "1280;1024;16;" + before.substr(13)},
      {"FREQUENZ", "75", "1280;1024;32;75"},
  };
  for (const Case& c : cases) Write("BILDSCHIRM." + c.key, c.value);
  const std::vector<DialogEntry> boxes = dialogs.Entries();
  ASSERT_EQ(boxes.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_NE(boxes[i].text.find("Bildschirmmodus " + cases[i].mode + " nicht verf\u00fcgbar"),
              std::string::npos)
        << boxes[i].text;
    EXPECT_NE(boxes[i].title.find("Bildschirm.Aufl\u00f6sung"), std::string::npos)
        << boxes[i].title;
  }
  EXPECT_EQ(Read("[Qz.BILDSCHIRM.AUFL\xD6SUNG]"), before);
  // The current mode itself and the restore are taken without a message.
  Write("BILDSCHIRM.AUFL\xD6SUNG", before);
  Write("BILDSCHIRM.AUFL\xD6SUNG", "");
  EXPECT_EQ(dialogs.Entries().size(), cases.size());
  EXPECT_EQ(Read("[Qz.BILDSCHIRM.AUFL\xD6SUNG]"), before);
}

TEST_F(ScreenX11, TheWriterMovesAndClicksTheMouse) {
  QPushButton button("Klick");
  button.setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
  button.setGeometry(300, 200, 120, 60);
  button.show();
  ASSERT_TRUE(PumpUntil([&] { return button.isVisible() && button.windowHandle()->isExposed(); }));
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
  struct Move {
    std::string key, value;
    QPoint expected;
  };
  const std::vector<Move> moves = {
      {"MAUSXP", "360", {360, -1}},
      {"MAUSYP", "230", {360, 230}},
      {"MAUSX", "0.5", {640, 230}},
      {"MAUSX", "20", {static_cast<int>(std::lround(20 * kTwipsPerMm / 15)), 230}},
      {"MAUSXP", "360", {360, 230}},
  };
  for (const Move& m : moves) {
    Write("BILDSCHIRM." + m.key, m.value);
    const int x = m.expected.x();
    ASSERT_TRUE(PumpUntil([&] { return QCursor::pos().x() == x; })) << m.key << m.value;
    if (m.expected.y() >= 0) {
      EXPECT_EQ(QCursor::pos().y(), m.expected.y()) << m.key;
    }
    EXPECT_EQ(Read("[Qz.BILDSCHIRM.MAUSXP]"), std::to_string(x)) << m.key;
  }
  Write("BILDSCHIRM.MAUSKNOPF", "1");
  EXPECT_TRUE(PumpUntil([&] { return clicks == 1; }));
  EXPECT_EQ(Read("[Qz.BILDSCHIRM.MAUSKNOPF]"), "0");
  // A press without its release leaves the left button down.
  Write("BILDSCHIRM.MAUSKNOPF", "17");
  EXPECT_TRUE(PumpUntil([&] { return Read("[Qz.BILDSCHIRM.MAUSKNOPF]") == "1"; }));
  Write("BILDSCHIRM.MAUSKNOPF", "33");
  EXPECT_TRUE(PumpUntil([&] { return clicks == 2; }));
}

TEST_F(ScreenX11, PixelColourAndScreenPicturesShowAWindow) {
  const QColor colour(0x20, 0x80, 0xC0);
  const QRect where(100, 120, 200, 100);
  auto window = ColourWindow(where, colour);
  const std::string number = std::to_string(0x20 + 256 * 0x80 + 65536 * 0xC0);
  const double mmX = 150 * 15 / kTwipsPerMm;
  const double mmY = 170 * 15 / kTwipsPerMm;
  EXPECT_EQ(Read("[Qz.BILDSCHIRM.FARBE " + FormatNumber(mmX) + ";" + FormatNumber(mmY) + "]"),
            number);
  EXPECT_EQ(Read("[Qz.BILDSCHIRM.FARBE 9999;9999]"), "-1");
  struct Case {
    std::string name;
    QSize size;
    QPoint inside;  // a point of the picture that shows the window
  };
  const std::vector<Case> cases = {
      {"%DESKTOP%", {1280, 1024}, {150, 170}},
      {"%BILDSCHIRM(1)%", {1280, 1024}, {150, 170}},
      // 40 x 30 mm from 10 mm right and down: 151 x 113 pixels from (38, 38).
      {"%DESKTOP;10;10;40;30%", {151, 113}, {150 - 38, 140 - 38}},
  };
  for (const Case& c : cases) {
    Scratch().TempPic.picture = Picture();
    ASSERT_TRUE(LoadPictureByName(c.name, -1, false)) << c.name;
    const QImage& image = Scratch().TempPic.picture.Shown();
    EXPECT_EQ(image.size(), c.size) << c.name;
    EXPECT_EQ(image.pixelColor(c.inside), colour) << c.name;
  }
  // Monitors that do not exist give no picture.
  for (const std::string name : {"%BILDSCHIRM(0)%", "%BILDSCHIRM(3)%", "%BILDSCHIRM(-1)%"}) {
    Scratch().TempPic.picture = Picture();
    LoadPictureByName(name, -1, false);
    EXPECT_NE(Scratch().TempPic.picture.Size(), QSize(1280, 1024)) << name;
  }
}

TEST_F(ScreenX11, ALabelsTextOnTheDesktopUntilItIsRemoved) {
  auto view = NewView("Text", false);
  Views().gCurrentView = view;
  forms::Control* label = view->Form().Load(forms::ControlKind::kLabel);
  label->SetTag("Gruss");
  ASSERT_EQ(label->Set("Caption", "Hallo Desktop"), forms::PropResult::kOk);
  ASSERT_EQ(label->Set("ForeColor", "255"), forms::PropResult::kOk);
  auto back = ColourWindow({0, 0, 600, 300}, Qt::white);
  Write("BILDSCHIRM.TEXTAUFDESKTOP", "20;20;Gruss");
  ASSERT_EQ(DesktopTextCount(), 1);
  // Red letters appear where the text starts (20 mm = 76 pixels).
  const QPoint start(76, 76);
  EXPECT_TRUE(PumpUntil([&] {
    const std::optional<QImage> part = GrabScreenRect({start, QSize(200, 60)});
    if (!part) return false;
    for (int y = 0; y < part->height(); ++y) {
      for (int x = 0; x < part->width(); ++x) {
        if (part->pixelColor(x, y).red() > 200 && part->pixelColor(x, y).green() < 80) return true;
      }
    }
    return false;
  }));
  const QString shot =
      QDir(QCoreApplication::applicationDirPath()).filePath("screen_desktop_text.png");
  if (const std::optional<QImage> screen = GrabScreenRect({0, 0, 600, 300})) screen->save(shot);
  Write("BILDSCHIRM.TEXTAUFDESKTOP", "20;20;Unbekannt");
  EXPECT_EQ(DesktopTextCount(), 0);
}

}  // namespace
}  // namespace qz::test
