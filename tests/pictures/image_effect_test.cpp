// The picture effects pixel by pixel on small pictures: a 3 x 1 picture for the
// effects, 4 x 4 pictures for the turns; the pixel routines' arithmetic
// (rounding, clamping, byte order, transparency) and the effect texts that fail
// or do nothing.
#include "pictures/effects/image_effect.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <algorithm>
#include <string>
#include <vector>

#include "pictures/effects/bitmap_functions.h"
#include "platform/fault.h"
#include "platform/runtime.h"
#include "platform/text/number.h"

namespace qz {
namespace {

constexpr int32_t kWhiteColour = 0xFFFFFF;
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kMagenta = 0xFF00FF;

int32_t Rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

QImage ImageOf(int width, const std::vector<int32_t>& colours) {
  const int height = static_cast<int>(colours.size()) / width;
  QImage image(width, height, QImage::Format_RGB32);
  for (size_t i = 0; i < colours.size(); ++i) {
    image.setPixel(static_cast<int>(i) % width, static_cast<int>(i) / width,
                   ColorToPixel(colours[i]));
  }
  return image;
}

std::vector<int32_t> ColoursOf(const QImage& image) {
  std::vector<int32_t> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) colours.push_back(PixelToColor(image.pixel(x, y)));
  }
  return colours;
}

const std::vector<int32_t> kStrip = {Rgb(10, 20, 30), Rgb(200, 100, 50), kMagenta};

class ImageEffect : public ::testing::Test {
 protected:
  ImageEffect() { SetDefaultLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }

  // The strip after the effect, as colours.
  std::vector<int32_t> Apply(const std::string& effect) {
    Picture picture = Picture::Bitmap(ImageOf(3, kStrip));
    ApplyImageEffect(picture, effect, tempPic_, tempPic2_);
    return ColoursOf(picture.Shown());
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  ScratchBox tempPic_;
  ScratchBox tempPic2_{Picture(), Rgb(212, 208, 200)};
};

struct EffectCase {
  const char* effect;
  std::vector<int32_t> colours;
};

TEST_F(ImageEffect, EachEffectGivesItsPixels) {
  const std::vector<int32_t> grey = {Rgb(18, 18, 18), Rgb(127, 127, 127), Rgb(100, 100, 100)};
  const std::vector<int32_t> mirrored = {kMagenta, Rgb(200, 100, 50), Rgb(10, 20, 30)};
  const std::vector<int32_t> white(3, kWhiteColour);
  const std::vector<EffectCase> cases = {
      {"1", grey},
      {"1,0,13", grey},
      {"1,1,13", {grey[0], grey[1], kMagenta}},  // palette 13 is magenta: kept
      {"2", {Rgb(245, 235, 225), Rgb(55, 155, 205), Rgb(0, 255, 0)}},
      {"5,100", white},
      {"5,150", white},  // clamped to 255
      {"5,-100", {0, 0, 0}},
      {"5,0", kStrip},
      // 50 * 2.55 is 127.49999999999999: amount 127.
      {"5,50", {Rgb(132, 137, 142), Rgb(227, 177, 152), Rgb(255, 127, 255)}},
      {"6", mirrored},
      {"6,1", mirrored},
      {"6,2", kStrip},  // one row: top-bottom changes nothing
      {"6,3", mirrored},
      {"6,4", kStrip},  // neither bit
      {"8,255,0", {Rgb(10, 0, 0), Rgb(200, 0, 0), Rgb(255, 0, 0)}},
      {"8,0,0", kStrip},
      {"8,0,-1", white},
      {"8,abc", kStrip},
      {"8;255;0", {Rgb(10, 0, 0), Rgb(200, 0, 0), Rgb(255, 0, 0)}},
      {"9", kStrip},
      {"0", kStrip},
      {"x", kStrip},
  };
  for (const EffectCase& c : cases) EXPECT_EQ(Apply(c.effect), c.colours) << c.effect;
}

TEST_F(ImageEffect, NegativeTwiceGivesThePictureBack) {
  Picture picture = Picture::Bitmap(ImageOf(3, kStrip));
  ApplyImageEffect(picture, "2", tempPic_, tempPic2_);
  ApplyImageEffect(picture, "2", tempPic_, tempPic2_);
  EXPECT_EQ(ColoursOf(picture.Shown()), kStrip);
}

TEST_F(ImageEffect, EmptyEffectNumberLeavesEverythingAsItWas) {
  for (const char* effect : {"", ",5", ",,"}) {
    Picture picture = Picture::Bitmap(ImageOf(3, kStrip));
    ApplyImageEffect(picture, effect, tempPic_, tempPic2_);
    EXPECT_EQ(ColoursOf(picture.Shown()), kStrip) << effect;
    EXPECT_TRUE(tempPic2_.picture.Empty()) << effect;
    EXPECT_EQ(tempPic2_.backColor, Rgb(212, 208, 200)) << effect;
  }
}

TEST_F(ImageEffect, TinyAndEmptyPicturesTakeEveryEffect) {
  const char* effects[] = {"1,1,-1", "2", "3", "4", "5,30", "6,3", "7,45,W99", "7,-90", "8,0,-1"};
  for (const char* effect : effects) {
    Picture one = Picture::Bitmap(ImageOf(1, {Rgb(10, 20, 30)}));
    ApplyImageEffect(one, effect, tempPic_, tempPic2_);
    EXPECT_EQ(one.Size(), QSize(1, 1)) << effect;
    Picture empty;
    ApplyImageEffect(empty, effect, tempPic_, tempPic2_);
    EXPECT_TRUE(empty.Empty()) << effect;
  }
  Picture one = Picture::Bitmap(ImageOf(1, {Rgb(10, 20, 30)}));
  ApplyImageEffect(one, "7,0,-1", tempPic_, tempPic2_);  // "-1" is no colour here: black
  EXPECT_EQ(tempPic2_.backColor, kWhiteColour);
}

TEST_F(ImageEffect, NumbersBeyondTheirIntegerFailAndKeepThePicture) {
  for (const char* effect : {"7,99999", "6,40000", "1,1e10", "5,1e10", "8,1e10,0", "8,0,1e10"}) {
    Picture picture = Picture::Bitmap(ImageOf(3, kStrip));
    try {
      ApplyImageEffect(picture, effect, tempPic_, tempPic2_);
      ADD_FAILURE() << effect << " did not fail";
    } catch (const ScriptFault& fault) {
      EXPECT_EQ(fault.Number(), err::kOverflow) << effect;
    }
    EXPECT_EQ(picture.Kind(), PictureKind::kBitmap) << effect;
    EXPECT_EQ(ColoursOf(picture.Shown()), kStrip) << effect;
  }
}

TEST_F(ImageEffect, CanvasBackColourTurnsWhiteExceptAfterBrightness) {
  Picture picture = Picture::Bitmap(ImageOf(3, kStrip));
  ApplyImageEffect(picture, "5,10", tempPic_, tempPic2_);
  EXPECT_EQ(tempPic2_.backColor, Rgb(212, 208, 200));
  EXPECT_EQ(ColoursOf(tempPic_.picture.Shown()), kStrip);  // the target's picture
  EXPECT_EQ(ColoursOf(tempPic2_.picture.Shown()), ColoursOf(picture.Shown()));
  ApplyImageEffect(picture, "9", tempPic_, tempPic2_);
  EXPECT_EQ(tempPic2_.backColor, kWhiteColour);
}

TEST_F(ImageEffect, IconsLoseTheirTransparencyOnTheCanvasColour) {
  QImage frame(2, 1, QImage::Format_ARGB32);
  frame.setPixel(0, 0, qRgba(0, 0, 255, 255));
  frame.setPixel(1, 0, qRgba(0, 0, 0, 0));
  for (const char* effect : {"9", "5,100"}) {
    Picture icon = Picture::Icon({frame}, true);
    ApplyImageEffect(icon, effect, tempPic_, tempPic2_);
    EXPECT_EQ(icon.Kind(), PictureKind::kBitmap) << effect;
    // The brightness cannot read an icon's pixels: it stays as drawn.
    EXPECT_EQ(ColoursOf(icon.Shown()), (std::vector<int32_t>{Rgb(0, 0, 255), Rgb(212, 208, 200)}))
        << effect;
    tempPic2_.backColor = Rgb(212, 208, 200);
  }
}

TEST_F(ImageEffect, DisabledAndSelectedLooksKeepWhitePixels) {
  Picture picture = Picture::Bitmap(ImageOf(3, {0, kWhiteColour, kWhiteColour}));
  ApplyImageEffect(picture, "3", tempPic_, tempPic2_);
  const std::vector<int32_t> disabled = ColoursOf(picture.Shown());
  EXPECT_NE(disabled[0], 0);  // the shape in the shadow colour
  EXPECT_EQ(disabled[2], kWhiteColour);
  picture = Picture::Bitmap(ImageOf(3, {0, 0, kWhiteColour}));
  ApplyImageEffect(picture, "4", tempPic_, tempPic2_);
  const std::vector<int32_t> selected = ColoursOf(picture.Shown());
  EXPECT_EQ(selected[0], 0);  // the checkerboard leaves every other pixel
  EXPECT_NE(selected[1], 0);  // and gives the others the selection colour
  EXPECT_EQ(selected[2], kWhiteColour);
}

// A 4 x 4 picture whose top row is red: a quarter turn clockwise puts it into
// the right column. The classic routine counts the rows from the bottom and
// rounds its square's centre, so the turned picture sits one pixel up.
TEST_F(ImageEffect, QuarterTurnIsClockwise) {
  std::vector<int32_t> colours(16, kWhiteColour);
  for (int x = 0; x < 4; ++x) colours[x] = kRed;
  Picture picture = Picture::Bitmap(ImageOf(4, colours));
  tempPic2_.backColor = Rgb(0, 255, 0);
  ApplyImageEffect(picture, "7,90", tempPic_, tempPic2_);
  const std::vector<int32_t> turned = ColoursOf(picture.Shown());
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(turned[y * 4 + 3], kRed) << y;
    EXPECT_EQ(turned[y * 4 + 0], kWhiteColour) << y;
  }
  EXPECT_EQ(turned[0 * 4 + 1], kWhiteColour);
  EXPECT_EQ(turned[3 * 4 + 3], Rgb(0, 255, 0));  // left open: the canvas colour
}

TEST_F(ImageEffect, TurnColourFillsTheCornersAndIsLeftOutOfThePicture) {
  std::vector<int32_t> colours(400, Rgb(0, 0, 200));
  colours[10 * 20 + 10] = kRed;
  Picture picture = Picture::Bitmap(ImageOf(20, colours));
  ApplyImageEffect(picture, "7,45,$255", tempPic_, tempPic2_);
  const QImage turned = picture.Shown();
  EXPECT_EQ(PixelToColor(turned.pixel(0, 0)), kRed);  // a corner turned out of the picture
  EXPECT_EQ(PixelToColor(turned.pixel(19, 19)), kRed);
  EXPECT_EQ(tempPic2_.backColor, kWhiteColour);
  int red = 0;
  for (int32_t colour : ColoursOf(turned)) red += colour == kRed;
  // The four corners are open; the picture's own red pixel lets the red show too.
  const std::vector<int32_t> centre = {
      PixelToColor(turned.pixel(9, 9)), PixelToColor(turned.pixel(10, 9)),
      PixelToColor(turned.pixel(9, 10)), PixelToColor(turned.pixel(10, 10))};
  EXPECT_NE(std::count(centre.begin(), centre.end(), kRed), 0);
  EXPECT_GT(red, 4 * 10);
  EXPECT_LT(red, 400 / 2);
}

TEST(BitmapFunctions, GrayColorWeighsTheChannels) {
  EXPECT_EQ(GrayColor(0xFFFFFF), 0xFFFFFF);
  EXPECT_EQ(GrayColor(0), 0);
  EXPECT_EQ(GrayColor(0xFF), Rgb(79, 79, 79));
  EXPECT_EQ(GrayColor(0xFF00), Rgb(155, 155, 155));
  EXPECT_EQ(GrayColor(0xFF0000), Rgb(21, 21, 21));
}

TEST(BitmapFunctions, TurnByNothingCopiesAnEvenPicture) {
  const QImage source = ImageOf(4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  QImage destination(4, 4, QImage::Format_RGB32);
  destination.fill(Qt::black);
  RotateBitmap(destination, 2, 2, source, 0, 0, 0);
  EXPECT_EQ(ColoursOf(destination), ColoursOf(source));
}

TEST(BitmapFunctions, RoutinesIgnoreEmptyAndTinyRectangles) {
  QImage one = ImageOf(1, {Rgb(1, 2, 3)});
  GrayscaleBlt(one, 0, 0, 0, 1, one, 0, 0, 0, 0);
  ColorMaskBitmap(one, 1, 0, 0, -1);
  EXPECT_EQ(ColoursOf(one), std::vector<int32_t>{Rgb(1, 2, 3)});
  GrayscaleBlt(one, -5, -5, 10, 10, one, -5, -5, 0, 0);  // cut to the picture
  EXPECT_EQ(ColoursOf(one), std::vector<int32_t>{Rgb(2, 2, 2)});
  QImage none;
  RotateBitmap(none, 0, 0, one, 0, 30, 0);
  BrightenBitmap(none, one, 10);
  EXPECT_TRUE(none.isNull());
}

TEST(PictureValue, SizesBeyondTheLimitAreRefused) {
  EXPECT_TRUE(PictureSizeAllowed(kMaxPictureSide, 1));
  EXPECT_FALSE(PictureSizeAllowed(kMaxPictureSide + 1, 1));
  EXPECT_FALSE(PictureSizeAllowed(0, 0));
  // A larger image is refused as it is handed over: no picture holds it.
  EXPECT_TRUE(Picture::Bitmap(QImage(kMaxPictureSide + 1, 1, QImage::Format_RGB32)).Empty());
  EXPECT_TRUE(Picture::Icon({QImage(1, kMaxPictureSide + 1, QImage::Format_ARGB32)}, true).Empty());
  EXPECT_TRUE(Picture::Bitmap(QImage()).Empty());
  const Picture icon = Picture::Icon(
      {QImage(32, 32, QImage::Format_ARGB32), QImage(16, 16, QImage::Format_ARGB32)}, false);
  EXPECT_EQ(icon.Kind(), PictureKind::kIcon);
  EXPECT_FALSE(icon.Owned());
  EXPECT_EQ(icon.Size(), QSize(32, 32));
  EXPECT_EQ(icon.FrameFor({16, 16}).size(), QSize(16, 16));
}

}  // namespace
}  // namespace qz
