// Pictures as the interpreter holds them: a null image is no picture, and an
// image comes back as the same image, shared by every copy rather than copied.
#include "display/pictures/shared_picture_image.h"

#include <gtest/gtest.h>

#include <QImage>

namespace qz {
namespace {

TEST(SharedPictureImage, ANullImageIsNoPictureAndNoPictureIsANullImage) {
  EXPECT_TRUE(FromQImage(QImage()).Empty());
  EXPECT_EQ(FromQImage(QImage()).Body(), nullptr);
  EXPECT_TRUE(ToQImage(SharedPicture()).isNull());
  EXPECT_TRUE(ToQImage(FromQImage(QImage())).isNull());
}

TEST(SharedPictureImage, AnImageComesBackAsItWasAndCopiesShareIt) {
  const struct {
    int width;
    int height;
    QImage::Format format;
  } cases[] = {{1, 1, QImage::Format_RGB32},
               {7, 3, QImage::Format_ARGB32_Premultiplied},
               {2, 9, QImage::Format_Grayscale8}};
  for (const auto& c : cases) {
    QImage image(c.width, c.height, c.format);
    image.fill(Qt::darkCyan);
    const SharedPicture picture = FromQImage(image);
    ASSERT_FALSE(picture.Empty());
    const QImage back = ToQImage(picture);
    EXPECT_EQ(back, image);
    EXPECT_EQ(back.format(), c.format);
    EXPECT_EQ(back.cacheKey(), image.cacheKey());  // the pixels were not copied

    const SharedPicture copy = picture;
    EXPECT_EQ(copy.Body(), picture.Body());
  }
}

}  // namespace
}  // namespace qz
