#include "media/drawing/selection_rect.h"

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
  const int left = std::min(corners.x1, corners.x2);
  const int right = std::max(corners.x1, corners.x2);
  const int top = std::min(corners.y1, corners.y2);
  const int bottom = std::max(corners.y1, corners.y2);
  const int width = right - left;
  const int height = bottom - top;
  if (width <= 0 || height <= 0) return;
  // The four edges as the classic focus rectangle paints them: the top and
  // bottom rows across the whole width, the sides between them.
  const std::array<QRect, 4> edges = {
      QRect(left, top, width, 1),
      QRect(left, bottom - 1, width, 1),
      QRect(left, top + 1, 1, height - 2),
      QRect(right - 1, top + 1, 1, height - 2),
  };
  for (const QRect& edge : edges) InvertDotted(surface, edge);
}

}  // namespace qz
