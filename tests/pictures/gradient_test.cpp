// The band rule of the gradients: band colours rounded half to even, each band
// after the first starting a pixel before the end of the one before, mirrored
// bands, side-by-side bands, system colours, and band counts that draw nothing
// or fail.
#include "pictures/drawing/gradient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pictures/picture.h"
#include "platform/fault.h"
#include "platform/system_colors.h"

namespace qz {
namespace {

constexpr int32_t kBlack = 0;
constexpr int32_t kWhite = 0xFFFFFF;

int32_t Grey(int level) { return level * 0x010101; }

QImage Blank(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  return image;
}

// The colour of each row (bands stacked) or column (side by side).
std::vector<int32_t> Bands(const QImage& image, bool columns) {
  std::vector<int32_t> colours;
  const int count = columns ? image.width() : image.height();
  for (int i = 0; i < count; ++i) {
    colours.push_back(PixelToColor(columns ? image.pixel(i, 0) : image.pixel(0, i)));
  }
  return colours;
}

struct BandCase {
  std::string what;
  int width;
  int height;
  int16_t flags;
  int32_t from;
  int32_t to;
  int16_t count;
  std::vector<int32_t> bands;
};

TEST(Gradient, BandsOverlapByOnePixel) {
  const int32_t mid = Grey(128);
  const std::vector<BandCase> cases = {
      {"two stacked bands: the second starts in the first's last row",
       10,
       10,
       0,
       kBlack,
       kWhite,
       2,
       {mid, mid, mid, mid, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite}},
      {"side by side",
       10,
       10,
       1,
       kBlack,
       kWhite,
       2,
       {mid, mid, mid, mid, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite}},
      {"mirrored: there and back, ending in the first colour",
       10,
       10,
       2,
       kBlack,
       kWhite,
       4,
       {mid, kWhite, kWhite, kWhite, mid, mid, mid, kBlack, kBlack, kBlack}},
      {"band ends at 2.67 and 5.33 pixels",
       1,
       8,
       0,
       kBlack,
       90,
       3,
       {30, 30, 60, 60, 90, 90, 90, 90}},
      {"equal colours: one band", 1, 8, 0, 0x123456, 0x123456, 3,
       std::vector<int32_t>(8, 0x123456)},
      {"more bands than pixels",
       1,
       8,
       0,
       kBlack,
       Grey(16),
       16,
       {Grey(3), Grey(6), Grey(7), Grey(10), Grey(11), Grey(14), Grey(15), Grey(16)}},
  };
  for (const BandCase& c : cases) {
    QImage image = Blank(c.width, c.height);
    FillGradient(image, c.flags, c.from, c.to, 0, 0, static_cast<float>(c.width),
                 static_cast<float>(c.height), c.count);
    EXPECT_EQ(Bands(image, (c.flags & 1) != 0), c.bands) << c.what;
    // Across the bands each spans the whole rectangle.
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const int along = (c.flags & 1) != 0 ? x : y;
        ASSERT_EQ(PixelToColor(image.pixel(x, y)), c.bands[along]) << c.what;
      }
    }
  }
}

TEST(Gradient, WindowBackgroundEndsInTheForeColour) {
  QImage image = Blank(4, 300);
  FillGradient(image, 0, kWhite, kBlack, 0, 0, 4, 300, 128);
  EXPECT_EQ(PixelToColor(image.pixel(0, 299)), kBlack);
  EXPECT_EQ(PixelToColor(image.pixel(0, 0)), Grey(253));  // one step below white
  for (int y = 1; y < 300; ++y) {
    ASSERT_LE(qRed(image.pixel(0, y)), qRed(image.pixel(0, y - 1))) << y;
  }
}

TEST(Gradient, OnlyTheRectangleIsFilled) {
  QImage image = Blank(10, 10);
  FillGradient(image, 0, kBlack, kWhite, 2.4f, 3, 5, 4, 1);
  EXPECT_EQ(PixelToColor(image.pixel(2, 3)), kWhite);
  EXPECT_EQ(PixelToColor(image.pixel(6, 6)), kWhite);
  EXPECT_EQ(image.pixel(7, 6), QColor(Qt::magenta).rgb());
  EXPECT_EQ(image.pixel(2, 7), QColor(Qt::magenta).rgb());
  EXPECT_EQ(image.pixel(1, 3), QColor(Qt::magenta).rgb());
}

TEST(Gradient, NegativeColoursAreSystemColours) {
  QImage image = Blank(3, 3);
  const int32_t windowColour = static_cast<int32_t>(0x80000005u);
  FillGradient(image, 0, windowColour, windowColour, 0, 0, 3, 3, 128);
  EXPECT_EQ(PixelToColor(image.pixel(1, 1)), GetSysColor(5));
}

TEST(Gradient, BandCountsThatDrawNothingOrFail) {
  QImage image = Blank(3, 3);
  FillGradient(image, 0, kBlack, kWhite, 0, 0, 3, 3, -4);
  EXPECT_EQ(image.pixel(1, 1), QColor(Qt::magenta).rgb());
  try {
    FillGradient(image, 0, kBlack, kWhite, 0, 0, 3, 3, 0);
    ADD_FAILURE() << "no fault for 0 bands";
  } catch (const ScriptFault& fault) {
    EXPECT_EQ(fault.Number(), err::kDivisionByZero);
  }
  QImage none;
  FillGradient(none, 0, kBlack, kWhite, 0, 0, 3, 3, 2);
  EXPECT_TRUE(none.isNull());
  // Coordinates far beyond the image are held, not overflowed.
  FillGradient(image, 0, kBlack, kWhite, -1e30f, -1e30f, 3e30f, 3e30f, 1);
  EXPECT_EQ(PixelToColor(image.pixel(1, 1)), kWhite);
}

}  // namespace
}  // namespace qz
