#include "pictures/effects/state_drawing.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/system_colors.h"

namespace qz {
namespace {

constexpr int kSelectionColour = 13;  // COLOR_HIGHLIGHT
constexpr int kShadowColour = 16;     // COLOR_BTNSHADOW
constexpr int kHighlightColour = 20;  // COLOR_BTNHIGHLIGHT
constexpr int32_t kWhiteColour = 0xFFFFFF;

// The picture's shape: 1 where the picture on white is not white.
std::vector<uint8_t> ShapeOf(const Picture& picture, int& width, int& height) {
  const QImage onWhite = picture.OnBackColor(kWhiteColour);
  width = onWhite.width();
  height = onWhite.height();
  std::vector<uint8_t> shape(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(onWhite.constScanLine(y));
    uint8_t* out = shape.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) out[x] = (line[x] & 0xFFFFFF) != 0xFFFFFF;
  }
  return shape;
}

// Paints the pixel in every place of the shape that passes the test, moved by
// the offset, within the canvas.
template <class Test>
void PaintShape(QImage& canvas, const std::vector<uint8_t>& shape, int width, int height,
                int offset, QRgb pixel, Test test) {
  const int rows = std::min(height, canvas.height() - offset);
  const int columns = std::min(width, canvas.width() - offset);
  for (int y = 0; y < rows; ++y) {
    const uint8_t* in = shape.data() + static_cast<size_t>(y) * width;
    auto* out = reinterpret_cast<QRgb*>(canvas.scanLine(y + offset)) + offset;
    for (int x = 0; x < columns; ++x) {
      if (in[x] && test(x, y)) out[x] = pixel;
    }
  }
}

}  // namespace

void DrawDisabledState(QImage& canvas, const Picture& picture) {
  int width = 0;
  int height = 0;
  const std::vector<uint8_t> shape = ShapeOf(picture, width, height);
  const auto every = [](int, int) { return true; };
  PaintShape(canvas, shape, width, height, 1, ColorToPixel(GetSysColor(kHighlightColour)), every);
  PaintShape(canvas, shape, width, height, 0, ColorToPixel(GetSysColor(kShadowColour)), every);
}

void DrawUnionState(QImage& canvas, const Picture& picture) {
  int width = 0;
  int height = 0;
  const std::vector<uint8_t> shape = ShapeOf(picture, width, height);
  PaintShape(canvas, shape, width, height, 0, ColorToPixel(GetSysColor(kSelectionColour)),
             [](int x, int y) { return (x + y) % 2 == 1; });
}

}  // namespace qz
