#pragma once
// The 3-D edges of Windows (DrawEdge with all four sides) in the system colours:
// an outer ring on the rectangle's border and an inner ring one pixel inside.
// Edge bits: 1 raised outer, 2 sunken outer, 4 raised inner, 8 sunken inner. A
// raised ring is light at the top and left and dark at the bottom and right, a
// sunken one the other way round; a ring asked for both raised and sunken is
// left out, as are bits above 8.
#include <QPainter>
#include <QRect>
#include <cstdint>
#include <optional>

namespace qz {

// The system colour indexes of one ring: top and left, bottom and right.
struct EdgeColours {
  int topLeft;
  int bottomRight;
};

// The colours of the outer (inner false) or inner ring of an edge type; none
// when the ring is not drawn.
std::optional<EdgeColours> EdgeRing(int32_t type, bool inner);

// box: the pixels of the rectangle, both corners included.
void DrawEdge(QPainter& painter, const QRect& box, int32_t type);

}  // namespace qz
