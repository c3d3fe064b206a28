#include "windows/view/window_shape.h"

#include <algorithm>
#include <vector>

#include "windows/forms/form_units.h"

namespace qz {

QRegion KeptPixelsRegion(const QImage& drawing, int32_t shapeColor, bool invert) {
  const QImage pixels = drawing.convertToFormat(QImage::Format_RGB32);
  const QRgb cut = ColorToPixel(shapeColor) & 0xFFFFFF;
  const int columns = pixels.width();
  // One rectangle per run of kept pixels in a row; a row whose runs equal those
  // of the row above makes that row's rectangles taller instead, so the region
  // comes out in the bands Qt keeps regions in.
  std::vector<QRect> rects;
  size_t bandStart = 0;
  std::vector<QRect> row;
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    const auto kept = [&](int x) { return ((line[x] & 0xFFFFFF) == cut) == invert; };
    row.clear();
    int x = 0;
    while (x < columns) {
      while (x < columns && !kept(x)) ++x;
      if (x == columns) break;
      const int start = x;
      while (x < columns && kept(x)) ++x;
      row.emplace_back(start, y, x - start, 1);
    }
    const bool sameAsAbove =
        !row.empty() && rects.size() - bandStart == row.size() && rects.back().bottom() == y - 1 &&
        std::equal(row.begin(), row.end(), rects.begin() + static_cast<long>(bandStart),
                   [](const QRect& a, const QRect& b) {
                     return a.left() == b.left() && a.width() == b.width();
                   });
    if (sameAsAbove) {
      for (size_t i = bandStart; i < rects.size(); ++i) rects[i].setBottom(y);
    } else if (!row.empty()) {
      bandStart = rects.size();
      rects.insert(rects.end(), row.begin(), row.end());
    }
  }
  QRegion region;
  region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}

void SetWindowShape(F_View& view, const ScratchBox& box, int32_t& color, int16_t& invert) {
  const QImage drawing = box.picture.OnBackColor(box.backColor);
  if (drawing.isNull()) return;
  if (color < 0) color = PixelToColor(drawing.pixel(0, 0));
  forms::Form& form = view.Form();
  form.SetInnerMm(forms::PxToMmX(drawing.width()), forms::PxToMmY(drawing.height()));
  view.SetShapeRegion(KeptPixelsRegion(drawing, color, invert != 0));
}

}  // namespace qz
