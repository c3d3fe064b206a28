#include "pictures/picture.h"

#include <QPainter>
#include <cstdlib>

namespace qz {

bool PictureSizeAllowed(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

Picture Picture::Bitmap(const QImage& image) {
  Picture picture;
  if (image.isNull() || !PictureSizeAllowed(image.width(), image.height())) return picture;
  picture.kind_ = PictureKind::kBitmap;
  picture.frames_.push_back(image);
  return picture;
}

Picture Picture::Icon(std::vector<QImage> frames, bool owned) {
  Picture picture;
  for (QImage& frame : frames) {
    if (frame.isNull() || !PictureSizeAllowed(frame.width(), frame.height())) continue;
    picture.frames_.push_back(frame.convertToFormat(QImage::Format_ARGB32));
  }
  if (picture.frames_.empty()) return picture;
  picture.kind_ = PictureKind::kIcon;
  picture.owned_ = owned;
  return picture;
}

const QImage& Picture::Shown() const {
  static const QImage kNone;
  return frames_.empty() ? kNone : frames_.front();
}

const QImage& Picture::FrameFor(QSize wanted) const {
  const QImage* best = &Shown();
  int bestDistance = -1;
  for (const QImage& frame : frames_) {
    const int distance =
        std::abs(frame.width() - wanted.width()) + std::abs(frame.height() - wanted.height());
    if (bestDistance < 0 || distance < bestDistance) {
      best = &frame;
      bestDistance = distance;
    }
  }
  return *best;
}

QImage Picture::OnBackColor(int32_t backColor) const {
  const QImage& shown = Shown();
  if (shown.isNull()) return {};
  if (kind_ == PictureKind::kBitmap && !shown.hasAlphaChannel()) {
    return shown.convertToFormat(QImage::Format_RGB32);
  }
  QImage result(shown.size(), QImage::Format_RGB32);
  result.fill(ColorToPixel(backColor));
  QPainter(&result).drawImage(0, 0, shown);
  return result;
}

QRgb ColorToPixel(int32_t color) {
  const auto bits = static_cast<uint32_t>(color);
  return qRgb(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
              static_cast<int>((bits >> 16) & 0xFF));
}

int32_t PixelToColor(QRgb pixel) {
  return qRed(pixel) + 256 * qGreen(pixel) + 65536 * qBlue(pixel);
}

}  // namespace qz
