#pragma once
// Filling a connected area of one colour, as a paint program's bucket does: the
// pixels of the start pixel's colour that are reached from it through their four
// neighbours take the new colour. It walks the image row by row with a list of
// its own, never recursively, and touches each pixel a bounded number of times.
#include <QImage>
#include <QPoint>

namespace qz {

// Fills on a 32-bit image; a start outside the image, or an area that already
// has the colour, changes nothing.
void FloodFill(QImage& image, QPoint start, QRgb colour);

}  // namespace qz
