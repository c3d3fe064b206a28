#include "media/effects/state_drawing.h"

#include <vector>

#include "platform/system_colors.h"

namespace qz {
namespace {

constexpr int kSelectionColour = 13;  // COLOR_HIGHLIGHT
constexpr int kShadowColour = 16;     // COLOR_BTNSHADOW
constexpr int kHighlightColour = 20;  // COLOR_BTNHIGHLIGHT
constexpr int32_t kWhite = 0xFFFFFF;

// The picture's shape: true where the picture on white is not white.
std::vector<bool> ShapeOf(const Picture& picture, int& width, int& height) {
  const QImage onWhite = picture.OnBackColor(kWhite);
  width = onWhite.width();
  height = onWhite.height();
  std::vector<bool> shape(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(onWhite.constScanLine(y));
    for (int x = 0; x < width; ++x) shape[y * width + x] = (line[x] & 0xFFFFFF) != 0xFFFFFF;
  }
  return shape;
}

void Paint(QImage& canvas, int x, int y, QRgb pixel) {
  if (x < canvas.width() && y < canvas.height()) canvas.setPixel(x, y, pixel);
}

}  // namespace

void DrawDisabledState(QImage& canvas, const Picture& picture) {
  int width = 0;
  int height = 0;
  const std::vector<bool> shape = ShapeOf(picture, width, height);
  const QRgb highlight = ColorToPixel(GetSysColor(kHighlightColour));
  const QRgb shadow = ColorToPixel(GetSysColor(kShadowColour));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (shape[y * width + x]) Paint(canvas, x + 1, y + 1, highlight);
    }
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (shape[y * width + x]) Paint(canvas, x, y, shadow);
    }
  }
}

void DrawUnionState(QImage& canvas, const Picture& picture) {
  int width = 0;
  int height = 0;
  const std::vector<bool> shape = ShapeOf(picture, width, height);
  const QRgb selection = ColorToPixel(GetSysColor(kSelectionColour));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (shape[y * width + x] && (x + y) % 2 == 1) Paint(canvas, x, y, selection);
    }
  }
}

}  // namespace qz
