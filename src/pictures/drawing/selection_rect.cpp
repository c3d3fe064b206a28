#include "pictures/drawing/selection_rect.h"

#include <QRect>
#include <algorithm>
#include <array>

namespace qz {
namespace {

// Inverts the pixels of the checkerboard that lie in the band.
void InvertDotted(QImage& surface, const QRect& band) {
  const QRect area = band.intersected(surface.rect());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(surface.scanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      if ((x + y) % 2 == 1) line[x] ^= 0x00FFFFFFu;
    }
  }
}

}  // namespace

void DrawSelectionRect(QImage& surface, const SelectionCorners& corners) {
  if (surface.isNull()) return;
  if (surface.format() != QImage::Format_RGB32 && surface.format() != QImage::Format_ARGB32 &&
      surface.format() != QImage::Format_ARGB32_Premultiplied) {
    surface = surface.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  // Only the part on the image matters: the corners are held to one pixel
  // beyond it on every side, where an edge no longer shows.
  const int32_t width = surface.width();
  const int32_t height = surface.height();
  const auto x = [width](int32_t v) { return std::clamp(v, -1, width + 1); };
  const auto y = [height](int32_t v) { return std::clamp(v, -1, height + 1); };
  const int left = std::min(x(corners.x1), x(corners.x2));
  const int right = std::max(x(corners.x1), x(corners.x2));
  const int top = std::min(y(corners.y1), y(corners.y2));
  const int bottom = std::max(y(corners.y1), y(corners.y2));
  const int across = right - left;
  const int down = bottom - top;
  if (across <= 0 || down <= 0) return;
  // The four edges as the classic focus rectangle paints them: the top and
  // bottom rows across the whole width, the sides between them.
  const std::array<QRect, 4> edges = {
      QRect(left, top, across, 1),
      QRect(left, bottom - 1, across, 1),
      QRect(left, top + 1, 1, down - 2),
      QRect(right - 1, top + 1, 1, down - 2),
  };
  for (const QRect& edge : edges) InvertDotted(surface, edge);
}

}  // namespace qz
