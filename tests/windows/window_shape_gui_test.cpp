// A script window cut to the shape of a picture (offscreen): the region holds
// exactly the kept pixels in client coordinates, the shape colour comes from the
// top-left pixel when none is given, invert keeps only that colour, and a
// picture that keeps nothing leaves the window whole and usable.
#include <gtest/gtest.h>

#include <QPainter>

#include "pictures/picture.h"
#include "support/view_fixture.h"
#include "windows/view/window_shape.h"

namespace qz::test {
namespace {

constexpr int32_t kWhite = 0xFFFFFF;

// 40 x 30 pixels of white with a blue disc and a red bar.
Picture ShapePicture() {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::blue);
  painter.drawEllipse(QRect(2, 2, 20, 20));
  painter.fillRect(QRect(25, 10, 10, 4), Qt::red);
  return Picture::Bitmap(image);
}

class WindowShape : public ViewFixture {};

TEST_F(WindowShape, RegionHoldsExactlyTheKeptPixels) {
  auto view = NewView("Form");
  ScratchBox box{ShapePicture(), kWhite};
  int32_t colour = -1;
  int16_t invert = 0;
  SetWindowShape(*view, box, colour, invert);
  EXPECT_EQ(colour, kWhite);  // taken from the top-left pixel
  QWidget* window = view->Form().Widget();
  EXPECT_EQ(window->size(), QSize(40, 30));
  const QImage drawing = box.picture.Shown();
  const QRegion region = window->mask();
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      ASSERT_EQ(region.contains(QPoint(x, y)), drawing.pixel(x, y) != qRgb(255, 255, 255))
          << x << "," << y;
    }
  }
  EXPECT_EQ(view->WindowRegion(), region);
}

TEST_F(WindowShape, InvertKeepsOnlyTheShapeColour) {
  auto view = NewView("Form");
  ScratchBox box{ShapePicture(), kWhite};
  int32_t red = 0x0000FF;
  int16_t invert = 1;
  SetWindowShape(*view, box, red, invert);
  EXPECT_EQ(view->Form().Widget()->mask(), QRegion(25, 10, 10, 4));
}

TEST_F(WindowShape, PictureThatKeepsNothingLeavesTheWindowWhole) {
  auto view = NewView("Form");
  QImage plain(12, 8, QImage::Format_RGB32);
  plain.fill(Qt::green);
  ScratchBox box{Picture::Bitmap(plain), kWhite};
  int32_t colour = -1;
  int16_t invert = 0;
  SetWindowShape(*view, box, colour, invert);
  QWidget* window = view->Form().Widget();
  EXPECT_TRUE(window->mask().isEmpty());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->size(), QSize(12, 8));
  // An empty picture changes nothing.
  ScratchBox empty;
  SetWindowShape(*view, empty, colour, invert);
  EXPECT_EQ(window->size(), QSize(12, 8));
}

TEST_F(WindowShape, IconShapesFollowTheBoxBackColour) {
  auto view = NewView("Form");
  QImage frame(4, 4, QImage::Format_ARGB32);
  frame.fill(Qt::transparent);
  frame.setPixel(1, 1, qRgba(0, 0, 0, 255));
  ScratchBox box{Picture::Icon({frame}, true), 0x00FF00};
  int32_t colour = -1;
  int16_t invert = 0;
  SetWindowShape(*view, box, colour, invert);
  EXPECT_EQ(colour, 0x00FF00);
  EXPECT_EQ(view->Form().Widget()->mask(), QRegion(1, 1, 1, 1));
}

}  // namespace
}  // namespace qz::test
