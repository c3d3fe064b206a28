// The hover picture of an image element, seen as a person sees it: a real
// script puts a stretched image of 20 x 10 mm with a blue picture on its window
// and gives it a small red hover picture of 16 x 16 pixels; while xdotool rests
// the pointer on the image, the red picture fills the whole element as the blue
// one did, and once the pointer left, the blue picture is back. The window with
// the pointer on the image is saved beside the test binary (hover_picture.png).
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <chrono>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"

namespace qz::test {
namespace {

// The image lies at 10 / 10 mm, 20 x 10 mm.
constexpr double kLeft = 10;
constexpr double kTop = 10;

std::vector<std::string> HoverScript() {
  return {
      "^Hover",
      "V81",
      Line("39", {" Berührt", "X40", "Y30", "W60", "H40", "B$16777215"}),
      Line("38", {"IBild", "B", " blau.png", "X10", "Y10", "W20", "H10", "+BerührtBild=rot.png"}),
      Line("31", {"E"}),
  };
}

bool SavePicture(const std::string& path, int width, int height, Qt::GlobalColor colour) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(colour);
  return picture.save(QString::fromStdString(path), "PNG");
}

// The colour the window shows at a point of its client area, in millimetres.
QColor ColourAt(const QImage& shot, double xMm, double yMm) {
  return shot.pixelColor(MmToScreenPx(xMm), MmToScreenPx(yMm));
}

TEST(HoverPictureX11, TheHoverPictureIsStretchedLikeTheElementsOwn) {
  ASSERT_TRUE(kQtOnX11);
  ScriptWindowRun run;
  const std::string folder = run.Harness().Folder();
  ASSERT_TRUE(SavePicture(folder + "blau.png", 40, 20, Qt::blue));
  ASSERT_TRUE(SavePicture(folder + "rot.png", 16, 16, Qt::red));
  const QString window = run.Start(HoverScript(), "Berührt");
  ASSERT_FALSE(window.isEmpty());
  ASSERT_TRUE(Xdotool({"mousemove", "--window", window, "0", "0"}));
  PumpFor(std::chrono::milliseconds(300));

  // The far corner of the image, well outside 16 pixels from its top-left one.
  const double farX = kLeft + 18;
  const double farY = kTop + 8;
  const QString before = SaveWindowShot(window, "hover_picture_before.png");
  ASSERT_FALSE(before.isEmpty());
  EXPECT_EQ(ColourAt(QImage(before), farX, farY), QColor(Qt::blue));

  ASSERT_TRUE(Xdotool({"mousemove", "--window", window, QString::number(MmToScreenPx(kLeft + 5)),
                       QString::number(MmToScreenPx(kTop + 3))}));
  PumpFor(std::chrono::milliseconds(400));
  const QString hovered = SaveWindowShot(window, "hover_picture.png");
  ASSERT_FALSE(hovered.isEmpty());
  const QImage shot(hovered);
  EXPECT_EQ(ColourAt(shot, farX, farY), QColor(Qt::red));
  EXPECT_EQ(ColourAt(shot, kLeft + 1, kTop + 1), QColor(Qt::red));
  // Nothing beyond the element changes.
  EXPECT_EQ(ColourAt(shot, kLeft + 22, kTop + 5), QColor(Qt::white));

  ASSERT_TRUE(Xdotool({"mousemove", "--window", window, "2", "2"}));
  PumpFor(std::chrono::milliseconds(400));
  const QString after = SaveWindowShot(window, "hover_picture_after.png");
  ASSERT_FALSE(after.isEmpty());
  EXPECT_EQ(ColourAt(QImage(after), farX, farY), QColor(Qt::blue));
}

}  // namespace
}  // namespace qz::test
