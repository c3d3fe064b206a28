#pragma once
// The dotted rubber-band rectangle of a mouse selection, drawn as the classic
// focus rectangle: every other pixel of its one-pixel edges is inverted, in a
// checkerboard fixed to the image, so drawing the same rectangle again removes
// it. The corners may be given in any order; the larger coordinates lie just
// outside the rectangle.
#include <QImage>
#include <cstdint>

namespace qz {

struct SelectionCorners {
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
};

void DrawSelectionRect(QImage& surface, const SelectionCorners& corners);

}  // namespace qz
