#pragma once
// A picture value that every picture holder shares: the scratch pictures of the
// service window, element and window pictures, picture variables. A picture is
// empty, a bitmap (an image without transparent parts) or an icon (one or more
// frames of different sizes, with transparency); it knows whether it owns the
// icon it was made from, so that a picture that only shows a shared icon never
// releases it.
//
// No picture is larger than kMaxPictureSide pixels a side: a larger image is
// refused when it is handed over, so nothing that works on pictures (effects,
// window shapes, tiles) allocates anything for one.
#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

namespace qz {

// The classic picture type numbers.
enum class PictureKind : int16_t {
  kNone = 0,
  kBitmap = 1,
  kMetafile = 2,
  kIcon = 3,
  kEnhancedMetafile = 4,
};

inline constexpr int kMaxPictureSide = 16384;

// True for a size a picture may have (each side from 1 to kMaxPictureSide).
bool PictureSizeAllowed(int width, int height);

class Picture {
 public:
  Picture() = default;
  // A bitmap of the image; an image of a size not allowed gives an empty picture.
  static Picture Bitmap(const QImage& image);
  // An icon of its frames (the first is the one shown); owned tells whether the
  // picture owns the icon. Frames of a size not allowed are left out.
  static Picture Icon(std::vector<QImage> frames, bool owned);

  PictureKind Kind() const { return kind_; }
  bool Empty() const { return kind_ == PictureKind::kNone; }
  bool Owned() const { return owned_; }
  // The size of the shown image in pixels; 0 x 0 when empty.
  QSize Size() const { return Shown().size(); }
  // The bitmap, or the icon's first frame; a null image when empty.
  const QImage& Shown() const;
  const std::vector<QImage>& Frames() const { return frames_; }
  // The icon frame closest to the wanted size (the bitmap itself for a bitmap).
  const QImage& FrameFor(QSize wanted) const;
  // What a picture box shows of the picture: an opaque image of the picture's
  // size, its transparent parts in the back colour (red + 256 * green + 65536 *
  // blue).
  QImage OnBackColor(int32_t backColor) const;

 private:
  PictureKind kind_ = PictureKind::kNone;
  std::vector<QImage> frames_;
  bool owned_ = true;
};

// A colour number (red + 256 * green + 65536 * blue) as an opaque pixel, and back.
QRgb ColorToPixel(int32_t color);
int32_t PixelToColor(QRgb pixel);

}  // namespace qz
