// The drawing helpers on images and on a real script window (offscreen): the
// selection rectangle's inverted dots, text at an angle with the font record,
// themed and classic elements with their error texts, the themed group box, and
// the window backgrounds.
#include <gtest/gtest.h>

#include <QPainter>
#include <cstdint>
#include <string>

#include "core/expressions/units.h"
#include "pictures/drawing/rotated_text.h"
#include "pictures/drawing/selection_rect.h"
#include "pictures/drawing/themed_drawing.h"
#include "pictures/picture.h"
#include "support/view_fixture.h"
#include "window_commands/window_cmd/backgrounds.h"
#include "windows/forms/form_units.h"

namespace qz::test {
namespace {

QImage Filled(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// The rectangle around every pixel that differs from the colour.
QRect Ink(const QImage& image, QRgb background) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

class Drawing : public ViewFixture {};

TEST_F(Drawing, SelectionRectangleInvertsDotsAndTakesThemAwayAgain) {
  const QImage before = Filled(8, 6, QColor(10, 20, 30));
  QImage image = before;
  DrawSelectionRect(image, {6, 5, 1, 0});  // corners in any order
  const QRgb inverted = qRgb(245, 235, 225);
  EXPECT_EQ(image.pixel(1, 0), inverted);  // top edge, x + y odd
  EXPECT_EQ(image.pixel(2, 0), before.pixel(2, 0));
  EXPECT_EQ(image.pixel(1, 2), inverted);  // left edge
  EXPECT_EQ(image.pixel(5, 4), inverted);  // bottom row is y2 - 1, right column x2 - 1
  EXPECT_EQ(image.pixel(6, 5), before.pixel(6, 5));
  EXPECT_EQ(image.pixel(3, 2), before.pixel(3, 2));  // inside
  QImage same = before;
  DrawSelectionRect(same, {1, 0, 6, 5});
  EXPECT_EQ(same, image);
  DrawSelectionRect(image, {1, 0, 6, 5});
  EXPECT_EQ(image, before);
  DrawSelectionRect(image, {3, 3, 3, 9});  // no area
  EXPECT_EQ(image, before);
  DrawSelectionRect(image, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});  // edges off the image
  EXPECT_EQ(image, before);
  DrawSelectionRect(image, {-100, 1, 3, 1000});  // the top and right edges show
  EXPECT_EQ(image.pixel(0, 1), inverted);
  EXPECT_EQ(image.pixel(2, 3), inverted);
  EXPECT_EQ(image.pixel(0, 2), before.pixel(0, 2));
}

TEST_F(Drawing, RotatedTextWritesUpwardsWithTheRecordedFont) {
  SetLogFont("DejaVu Sans", -1, 0, -1);
  EXPECT_EQ(LogFont().weight, 700);
  EXPECT_EQ(LogFont().underline, 1);
  EXPECT_EQ(LogFont().pitchAndFamily, 2);
  QImage image = Filled(200, 200, Qt::white);
  {
    QPainter painter(&image);
    painter.setPen(Qt::black);
    TextOutRotated(painter, "Quazor", 10 * 15 / kTwipsPerMm, 150 * 15 / kTwipsPerMm, 90, 10, 0);
  }
  EXPECT_EQ(LogFont().height, -13);  // 10 points at 15 twips per pixel
  EXPECT_EQ(LogFont().escapement, 900);
  const QRect ink = Ink(image, qRgb(255, 255, 255));
  EXPECT_GT(ink.height(), 2 * ink.width());  // upwards
  EXPECT_LE(ink.bottom(), 151);
  EXPECT_GE(ink.left(), 9);
}

TEST_F(Drawing, LargeAnglesStillWriteTheText) {
  SetLogFont("", 0, 0, 0);
  EXPECT_FALSE(LogFont().faceName.empty());
  {
    QImage image = Filled(20, 20, Qt::white);
    QPainter painter(&image);
    TextOutRotated(painter, "X", 1e30f, -1e30f, 0, 1e30f, 0);  // nothing to see, no failure
    painter.end();
    EXPECT_EQ(LogFont().height, -16384);
  }
  for (const int16_t angle : {3690, -32768, 32767}) {
    QImage image = Filled(200, 200, Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    TextOutRotated(painter, "Text", 26, 26, angle, 12, 0);
    painter.end();
    EXPECT_EQ(LogFont().escapement, angle % 360 * 10) << angle;
    EXPECT_FALSE(Ink(image, qRgb(255, 255, 255)).isEmpty()) << angle;
  }
}

TEST_F(Drawing, ThemeElementNumbersOutOfRangeAreReported) {
  ASSERT_TRUE(ThemesEnabled());
  const struct {
    int32_t classIndex;
    int32_t part;
    const char* message;
  } cases[] = {
      {16, 1, "Ung\xC3\xBCltiges Themenelement 16"},
      {-1, 1, "Ung\xC3\xBCltiges Themenelement -1"},
      {0, 6, "Ung\xC3\xBCltiges Themen-Unterelement 0,6"},
      {0, 0, "Ung\xC3\xBCltiges Themen-Unterelement 0,0"},
      {10, 99, "Ung\xC3\xBCltiges Themen-Unterelement 10,99"},
  };
  for (const auto& c : cases) {
    Answer({"Ignorieren"});
    QImage image = Filled(40, 20, Qt::magenta);
    DrawThemeElement(image, nullptr, 0, 0, 40, 20, c.classIndex, c.part, 1, 0);
    EXPECT_EQ(image, Filled(40, 20, Qt::magenta)) << c.message;
    ASSERT_FALSE(Dialogs().empty());
    EXPECT_EQ(Dialogs().back().text, c.message);
    EXPECT_EQ(Dialogs().back().title, "%ThemenElement%");
  }
}

TEST_F(Drawing, EveryClassAndPartDrawsSomething) {
  const int32_t highest[] = {5, 37, 12, 3, 10, 5, 10, 11, 10, 4, 1, 4, 3, 4, 6, 2};
  for (int32_t classIndex = 0; classIndex < 16; ++classIndex) {
    for (int32_t part = 1; part <= highest[classIndex]; ++part) {
      QImage image = Filled(40, 24, Qt::magenta);
      DrawThemeElement(image, nullptr, 0, 0, 40, 24, classIndex, part, 1, 0);
      EXPECT_NE(image, Filled(40, 24, Qt::magenta)) << classIndex << "," << part;
    }
  }
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(Drawing, ClassicFrameControlsTakeNoCheck) {
  QImage pushed = Filled(40, 24, Qt::magenta);
  DrawThemeElement(pushed, nullptr, 0, 0, 40, 24, 4, 16, 2, 1);  // a pushed push button
  QImage raised = Filled(40, 24, Qt::magenta);
  DrawThemeElement(raised, nullptr, 0, 0, 40, 24, 4, 16, 0, 1);
  EXPECT_NE(pushed, Filled(40, 24, Qt::magenta));
  EXPECT_NE(pushed, raised);
  QImage unknown = Filled(40, 24, Qt::magenta);
  DrawThemeElement(unknown, nullptr, 0, 0, 40, 24, 99, 0, 0, 1);
  EXPECT_EQ(unknown, Filled(40, 24, Qt::magenta));
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(Drawing, ThemedGroupBoxClearsTheFrameBehindItsCaption) {
  QImage image = Filled(120, 60, Qt::magenta);
  EXPECT_TRUE(DrawThemedFrame(image, nullptr, 4, 2, 110, 50, "&Gruppe"));
  const QRect ink = Ink(image, QColor(Qt::magenta).rgb());
  EXPECT_NEAR(ink.left(), 4, 1);
  EXPECT_GE(ink.bottom(), 50);
  EXPECT_NE(image.pixel(12, 4), QColor(Qt::magenta).rgb());  // the caption's background
}

TEST_F(Drawing, WindowBackgroundsFillTheWholeClientArea) {
  auto view = NewView("Fenster");
  forms::Form& form = view->Form();
  form.SetInnerMm(40, 30);
  form.Set("BackColor", "16777215");
  form.Set("ForeColor", "0");
  GradientBackground(form, 0);
  const QImage& drawing = form.Widget()->Image();
  const int bottom = form.Widget()->height() - 1;
  EXPECT_EQ(PixelToColor(drawing.pixel(5, bottom)), 0);
  EXPECT_GT(qRed(drawing.pixel(5, 0)), 250);
  EXPECT_EQ(drawing.pixel(0, 7), drawing.pixel(forms::MmToPxX(39), 7));  // stacked bands

  QImage tile(2, 2, QImage::Format_RGB32);
  tile.fill(Qt::blue);
  tile.setPixel(0, 0, qRgb(255, 0, 0));
  TileBackground(form, Picture::Bitmap(tile));
  const QImage& tiled = form.Widget()->Image();
  EXPECT_EQ(tiled.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(tiled.pixel(2, 2), qRgb(255, 0, 0));
  EXPECT_EQ(tiled.pixel(3, 2), qRgb(0, 0, 255));
  EXPECT_EQ(tiled.pixel(bottom % 2 == 0 ? 0 : 1, bottom),
            qRgb(bottom % 2 == 0 ? 255 : 0, 0, bottom % 2 == 0 ? 0 : 255));
  forms::Control* holder = form.Find(forms::ControlKind::kPicHolder, 0);
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->GetSurface()->Image().pixel(0, 0), qRgb(255, 0, 0));
  TileBackground(form, Picture());  // nothing to tile
  EXPECT_EQ(form.Widget()->Image().pixel(0, 0), qRgb(255, 0, 0));
}

}  // namespace
}  // namespace qz::test
