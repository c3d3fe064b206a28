#pragma once
// Showing or hiding a window of this program with an animation, as the
// classic animate-window call does, with its flag bits:
//
//   0x80000  blend: the window fades in (or out)
//   0x40000  slide, else roll: the window is uncovered from the edges the
//            direction bits name (1 from the left, 2 from the right, 4 from the
//            top, 8 from the bottom)
//   0x10     the window grows from (or shrinks to) its centre
//   0x10000  hide, else show
//   0x20000  activate the window shown
//
// The animation runs to its end while events go on; a window that is shown
// already (or hidden already) is left alone, and one closed meanwhile is no
// longer touched. Without blend, centre or a direction the window is shown or
// hidden at once.
#include <cstdint>

namespace qz::forms {
class Form;
}

namespace qz {

namespace animate {
inline constexpr int32_t kLeftToRight = 0x1;
inline constexpr int32_t kRightToLeft = 0x2;
inline constexpr int32_t kTopToBottom = 0x4;
inline constexpr int32_t kBottomToTop = 0x8;
inline constexpr int32_t kCentre = 0x10;
inline constexpr int32_t kHide = 0x10000;
inline constexpr int32_t kActivate = 0x20000;
inline constexpr int32_t kSlide = 0x40000;
inline constexpr int32_t kBlend = 0x80000;
}  // namespace animate

void AnimateWindow(forms::Form& form, int32_t flags, int durationMs);

}  // namespace qz
