// The border style of a window as one number and its frame parts in the style
// words: each border style sets its frame parts, keeps the other bits, and
// reads back as itself.
#include <gtest/gtest.h>

#include <cstdint>

#include "windows/forms/state/form_style.h"

namespace qz::forms {
namespace {

struct BorderCase {
  int borderStyle;
  bool caption;
  bool sizable;
  bool toolWindow;
  bool boxes;  // the minimise and maximise boxes stay
};

TEST(BorderStyle, EachStyleSetsItsFramePartsAndReadsBack) {
  constexpr uint32_t kBoxes = style::kMinimizeBox | style::kMaximizeBox;
  constexpr uint32_t kOther = style::kSysMenu | kBoxes;
  for (const BorderCase& c :
       {BorderCase{0, false, false, false, true}, BorderCase{1, true, false, false, true},
        BorderCase{2, true, true, false, true}, BorderCase{3, true, false, false, false},
        BorderCase{4, true, false, true, true}, BorderCase{5, true, true, true, true}}) {
    // From a sizable tool window with a dialog frame, so every part must change.
    uint32_t style = kOther | style::kCaption | style::kThickFrame;
    uint32_t exStyle = style::kExToolWindow | style::kExDlgModalFrame | style::kExTopmost;
    ApplyBorderStyle(c.borderStyle, style, exStyle);
    SCOPED_TRACE(c.borderStyle);
    EXPECT_EQ(BorderStyleOf(style, exStyle), c.borderStyle);
    EXPECT_EQ((style & style::kCaption) == style::kCaption, c.caption);
    EXPECT_EQ(HasBorder(style), c.caption);
    EXPECT_EQ(UserResizable(style), c.sizable);
    EXPECT_EQ((exStyle & style::kExToolWindow) != 0, c.toolWindow);
    EXPECT_EQ((style & kBoxes) == kBoxes, c.boxes);
    EXPECT_NE(style & style::kSysMenu, 0u);
    EXPECT_NE(exStyle & style::kExTopmost, 0u);
  }
}

TEST(BorderStyle, APartialFrameReadsAsTheStyleItIsClosestTo) {
  // A dialog frame without title bar (window command "F0") is framed.
  EXPECT_EQ(BorderStyleOf(style::kDlgFrame, 0), 1);
  EXPECT_EQ(BorderStyleOf(style::kThickFrame, 0), 2);
  EXPECT_EQ(BorderStyleOf(style::kSysMenu, 0), 0);
}

}  // namespace
}  // namespace qz::forms
