#include "windows/designer/designer_frames.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/text/number.h"
#include "windows/view/split_tag.h"

namespace qz {
namespace {

constexpr double kEdgeTolerance = 0.2;
constexpr double kInnerMarginNear = 0.1;  // left and top
constexpr double kInnerMarginFar = 0.2;   // right and bottom

bool NearFrameEdge(double a, double b) { return std::fabs(a - b) < kEdgeTolerance; }

}  // namespace

int32_t DesignerFunction(std::string_view tag) {
  std::string rest;
  SplitTag(tag, rest);
  if (rest.empty()) return 0;
  const std::optional<int32_t> number = RoundToInt32(StrToNumber(rest));
  return number ? *number & designer::kAllBits : 0;
}

int32_t FrameActionAt(const FrameBox& box, int32_t function, double x, double y) {
  using namespace designer;
  const double right = box.left + box.width;
  const double bottom = box.top + box.height;
  int32_t action = 0;
  if (NearFrameEdge(x, box.left) && (function & kLeftEdge)) action |= kLeftEdge;
  if (NearFrameEdge(x, right) && (function & kRightEdge)) action |= kRightEdge;
  if (NearFrameEdge(y, box.top) && (function & kTopEdge)) action |= kTopEdge;
  if (NearFrameEdge(y, bottom) && (function & kBottomEdge)) action |= kBottomEdge;
  if (action != 0) return action;
  const bool inside = box.left + kInnerMarginNear < x && x < right - kInnerMarginFar &&
                      box.top + kInnerMarginNear < y && y < bottom - kInnerMarginFar;
  return inside ? function & (kMoveX | kMoveY) : 0;
}

DesignerHit HitTestFrames(std::span<const DesignerFrame> frames, double x, double y) {
  for (const DesignerFrame& frame : frames) {
    const int32_t function = frame.function & designer::kAllBits;
    if (!frame.visible || function == 0) continue;
    if (const int32_t action = FrameActionAt(frame.box, function, x, y); action != 0) {
      return {frame.index, action};
    }
  }
  return {};
}

int DesignerPointer(int32_t action) {
  using namespace designer;
  // Later rules win: a corner shows the diagonal, moving shows size-all.
  int pointer = 0;
  if (action & (kLeftEdge | kRightEdge)) pointer = 9;
  if (action & (kTopEdge | kBottomEdge)) pointer = 7;
  if (action == (kLeftEdge | kTopEdge) || action == (kRightEdge | kBottomEdge)) pointer = 8;
  if (action == (kLeftEdge | kBottomEdge) || action == (kRightEdge | kTopEdge)) pointer = 6;
  if (action & (kMoveX | kMoveY)) pointer = 15;
  return pointer;
}

FrameBox DragFrame(FrameBox box, int32_t action, double x, double y, double grabX, double grabY) {
  using namespace designer;
  if (action & kLeftEdge) {
    box.width = std::max(box.left + box.width - x, 0.0);
    box.left = x;
  }
  if (action & kRightEdge) box.width = std::max(x - box.left, 0.0);
  if (action & kTopEdge) {
    box.height = std::max(box.top + box.height - y, 0.0);
    box.top = y;
  }
  if (action & kBottomEdge) box.height = std::max(y - box.top, 0.0);
  if (action & kMoveX) box.left = x - grabX;
  if (action & kMoveY) box.top = y - grabY;
  return box;
}

}  // namespace qz
