#include "pictures/drawing/flood_fill.h"

#include <vector>

namespace qz {
namespace {

// A stretch of a row still to be searched for pixels of the old colour.
struct RowSpan {
  int y;
  int left;
  int right;
};

QRgb* FillRowPixels(QImage& image, int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); }

// Fills the runs of the old colour within [left, right] of row y, each widened
// to its full extent, and lists the rows above and below them for searching.
void FillRow(QImage& image, const RowSpan& span, QRgb old, QRgb colour,
             std::vector<RowSpan>& pending) {
  QRgb* row = FillRowPixels(image, span.y);
  const int width = image.width();
  int x = span.left;
  while (x <= span.right) {
    if (row[x] != old) {
      ++x;
      continue;
    }
    int start = x;
    while (start > 0 && row[start - 1] == old) --start;
    int end = x;
    while (end + 1 < width && row[end + 1] == old) ++end;
    for (int i = start; i <= end; ++i) row[i] = colour;
    if (span.y > 0) pending.push_back({span.y - 1, start, end});
    if (span.y + 1 < image.height()) pending.push_back({span.y + 1, start, end});
    x = end + 1;
  }
}

}  // namespace

void FloodFill(QImage& image, QPoint start, QRgb colour) {
  if (image.depth() != 32 || !image.rect().contains(start)) return;
  const QRgb old = FillRowPixels(image, start.y())[start.x()];
  if (old == colour) return;
  std::vector<RowSpan> pending{{start.y(), start.x(), start.x()}};
  while (!pending.empty()) {
    const RowSpan span = pending.back();
    pending.pop_back();
    FillRow(image, span, old, colour, pending);
  }
}

}  // namespace qz
