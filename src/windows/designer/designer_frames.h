#pragma once
// Designer frames: shape elements that the user moves and resizes with the
// mouse, the way a form designer does. The number after character 255 in a
// shape's tag is its designer function, a set of bits that says what the user
// may do with it; only the six bits below count, 0 is no frame. Positions and
// sizes are millimetres of the window.
//
// The hit test finds what the pointer would do over the frames: an edge that
// lies within 0.2 mm of the pointer and may move, else the move bits when the
// pointer is well inside (0.1 mm from the left and top edges, 0.2 mm from the
// right and bottom ones). The first frame that gives an action wins.
#include <cstdint>
#include <span>
#include <string_view>

namespace qz {

namespace designer {
inline constexpr int32_t kLeftEdge = 1;
inline constexpr int32_t kRightEdge = 2;
inline constexpr int32_t kTopEdge = 4;
inline constexpr int32_t kBottomEdge = 8;
inline constexpr int32_t kMoveX = 16;
inline constexpr int32_t kMoveY = 32;
inline constexpr int32_t kAllBits = 63;
}  // namespace designer

struct FrameBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

struct DesignerFrame {
  int16_t index = 0;  // in the window's shape list
  FrameBox box;
  int32_t function = 0;
  bool visible = false;
};

struct DesignerHit {
  int16_t index = 0;  // 0: no frame under the pointer
  int32_t action = 0;
};

// The designer function of a shape's tag: the number after character 255, its
// six bits; 0 for a tag without one or with a text that is no number.
int32_t DesignerFunction(std::string_view tag);

// The action bits of one frame at the point (0: none).
int32_t FrameActionAt(const FrameBox& box, int32_t function, double x, double y);

// The first visible frame with a function that gives an action at the point.
DesignerHit HitTestFrames(std::span<const DesignerFrame> frames, double x, double y);

// The mouse pointer number that shows an action: 9 west-east, 7 north-south, 8
// north-west to south-east, 6 north-east to south-west, 15 size all, 0 default.
int DesignerPointer(int32_t action);

// The frame after the pointer moved to (x, y) while the action is dragged; grab
// is where in the frame the button went down. Width and height never fall
// below 0.
FrameBox DragFrame(FrameBox box, int32_t action, double x, double y, double grabX, double grabY);

}  // namespace qz
