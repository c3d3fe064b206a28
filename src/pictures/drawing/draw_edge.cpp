#include "pictures/drawing/draw_edge.h"

#include "pictures/picture.h"
#include "platform/system_colors.h"

namespace qz {
namespace {

// The classic indexes of the display elements the edges are drawn in.
constexpr int kButtonShadow = 16;
constexpr int kButtonHighlight = 20;
constexpr int kDarkShadow = 21;
constexpr int kLight = 22;

QColor SystemColour(int index) { return QColor::fromRgb(ColorToPixel(GetSysColor(index))); }

// The bottom and right lines go over the top and left ones at the corners.
void DrawRing(QPainter& painter, const QRect& box, const EdgeColours& colours) {
  if (box.width() < 1 || box.height() < 1) return;
  const QColor topLeft = SystemColour(colours.topLeft);
  const QColor bottomRight = SystemColour(colours.bottomRight);
  painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), topLeft);
  painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), topLeft);
  painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), bottomRight);
  painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), bottomRight);
}

}  // namespace

std::optional<EdgeColours> EdgeRing(int32_t type, bool inner) {
  const int bits = (type >> (inner ? 2 : 0)) & 3;
  if (bits == 1) {
    return inner ? EdgeColours{kButtonHighlight, kButtonShadow} : EdgeColours{kLight, kDarkShadow};
  }
  if (bits == 2) {
    return inner ? EdgeColours{kDarkShadow, kLight} : EdgeColours{kButtonShadow, kButtonHighlight};
  }
  return std::nullopt;
}

void DrawEdge(QPainter& painter, const QRect& box, int32_t type) {
  if (const auto outer = EdgeRing(type, false)) DrawRing(painter, box, *outer);
  if (const auto inner = EdgeRing(type, true)) {
    DrawRing(painter, box.adjusted(1, 1, -1, -1), *inner);
  }
}

}  // namespace qz
