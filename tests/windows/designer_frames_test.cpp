// The designer frames' arithmetic: the function read from a shape's tag, the hit
// test over the frames with its edge tolerance and inner margins, the pointer
// that shows an action, and the frame dragged per action bit.
#include "windows/designer/designer_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qz {
namespace {

constexpr FrameBox kBox{10, 10, 20, 20};

TEST(DesignerFrames, TheFunctionIsTheSixBitsOfTheNumberAfterCharacter255) {
  const struct {
    std::string tag;
    int32_t function;
  } cases[] = {
      {"R\xFF"
       "15",
       15},
      {"R\xFF"
       "48",
       48},
      {"R\xFF"
       "0",
       0},
      {"R\xFF"
       "64",
       0},  // no bit of the six
      {"R\xFF"
       "-1",
       63},  // every bit
      {"R\xFF"
       "79",
       15},
      {"R\xFF"
       "abc",
       0},
      {"R", 0},
      {"", 0},
      {"\xFF"
       "1e30",
       0},  // beyond any whole number
  };
  for (const auto& c : cases) EXPECT_EQ(DesignerFunction(c.tag), c.function) << c.tag;
}

TEST(DesignerFrames, TheHitTestFindsEdgesCornersAndTheInside) {
  const struct {
    int32_t function;
    double x, y;
    int32_t action;
    int pointer;
  } cases[] = {
      {15, 10.1, 20, 1, 9},                            // left edge
      {15, 29.9, 20, 2, 9},                            // right edge
      {15, 20, 9.85, 4, 7},                            // top edge, just outside
      {15, 20, 30.19, 8, 7},                           // bottom edge
      {15, 10.1, 10.1, 5, 8},                          // top left corner
      {15, 30, 30.1, 10, 8},                           // bottom right corner
      {15, 29.9, 10, 6, 6},                            // top right corner
      {15, 10, 30, 9, 6},                              // bottom left corner
      {15, 20, 20, 0, 0},                              // inside, but the frame may not move
      {48, 20, 20, 48, 15},                            // inside, moving
      {16, 20, 20, 16, 15},                            // inside, horizontally only
      {63, 10.1, 20, 1, 9},                            // an edge wins over the inside
      {48, 10.08, 20, 0, 0},                           // within the left margin
      {48, 10.15, 20, 48, 15}, {48, 29.85, 20, 0, 0},  // within the right margin
      {48, 20, 10.05, 0, 0},                           // within the top margin
      {2, 10.1, 20, 0, 0},                             // the left edge may not move
      {15, 9.7, 20, 0, 0},                             // beyond the tolerance
      {15, 40, 40, 0, 0},                              // outside
  };
  for (const auto& c : cases) {
    const std::vector<DesignerFrame> frames = {{1, kBox, c.function, true}};
    const DesignerHit hit = HitTestFrames(frames, c.x, c.y);
    EXPECT_EQ(hit.action, c.action) << c.function << " at " << c.x << "/" << c.y;
    EXPECT_EQ(hit.index, c.action ? 1 : 0) << c.function << " at " << c.x << "/" << c.y;
    EXPECT_EQ(DesignerPointer(hit.action), c.pointer) << c.function << " at " << c.x << "/" << c.y;
  }
}

TEST(DesignerFrames, TheFirstVisibleFrameWithAFunctionWins) {
  const struct {
    std::vector<DesignerFrame> frames;
    DesignerHit hit;
  } cases[] = {
      {{{1, kBox, 48, true}, {2, kBox, 15, true}}, {1, 48}},
      {{{1, kBox, 48, false}, {2, kBox, 48, true}}, {2, 48}},  // hidden frames are skipped
      {{{1, kBox, 0, true}, {2, kBox, 48, true}}, {2, 48}},    // no function, no frame
      {{{1, kBox, 64, true}, {2, kBox, 16, true}}, {2, 16}},   // 64 has none of the six bits
      {{{1, kBox, 15, true}, {3, kBox, 48, true}}, {3, 48}},   // no action on the first: go on
      {{{4, {0, 0, 0, 0}, 15, true}}, {}},                     // far from a zero-sized frame
      {{}, {}},
  };
  for (const auto& c : cases) {
    const DesignerHit hit = HitTestFrames(c.frames, 20, 20);
    EXPECT_EQ(hit.index, c.hit.index);
    EXPECT_EQ(hit.action, c.hit.action);
  }
  // A frame of no size still has its edges.
  const std::vector<DesignerFrame> flat = {{5, {20, 20, 0, 0}, 15, true}};
  EXPECT_EQ(HitTestFrames(flat, 20, 20).action, 15);
}

TEST(DesignerFrames, ADragChangesTheFramePerBitAndNeverBelowZero) {
  const struct {
    int32_t action;
    double x, y;
    FrameBox after;
  } cases[] = {
      {1, 15, 99, {15, 10, 15, 20}},  // the left edge to the right
      {1, 5, 99, {5, 10, 25, 20}},    // to the left
      {1, 40, 99, {40, 10, 0, 20}},   // past the right edge: width 0, left at the pointer
      {2, 35, 99, {10, 10, 25, 20}},
      {2, 5, 99, {10, 10, 0, 20}},  // the right edge past the left one
      {4, 99, 12, {10, 12, 20, 18}},
      {4, 99, 50, {10, 50, 20, 0}},
      {8, 99, 25, {10, 10, 20, 15}},
      {8, 99, 0, {10, 10, 20, 0}},
      {5, 12, 14, {12, 14, 18, 16}},   // the top left corner
      {10, 40, 45, {10, 10, 30, 35}},  // the bottom right corner
      {16, 50, 50, {47, 10, 20, 20}},  // moved by the grab offset, across only
      {32, 50, 50, {10, 46, 20, 20}},  // down only
      {48, 50, 50, {47, 46, 20, 20}},
      {48, 0, 0, {-3, -4, 20, 20}},  // out of the window: the frame follows
      {0, 50, 50, kBox},
  };
  for (const auto& c : cases) {
    const FrameBox box = DragFrame(kBox, c.action, c.x, c.y, 3, 4);
    EXPECT_DOUBLE_EQ(box.left, c.after.left) << c.action;
    EXPECT_DOUBLE_EQ(box.top, c.after.top) << c.action;
    EXPECT_DOUBLE_EQ(box.width, c.after.width) << c.action;
    EXPECT_DOUBLE_EQ(box.height, c.after.height) << c.action;
  }
}

}  // namespace
}  // namespace qz
