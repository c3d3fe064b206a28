#pragma once
// Setting and clearing bits of a window's style word, the way scripts and the
// window, element and list commands change frames, boxes and scroll bars.
#include <cstdint>

namespace qz::forms {

namespace style {
inline constexpr uint32_t kVScroll = 0x00200000;
inline constexpr uint32_t kHScroll = 0x00100000;
}  // namespace style

// The new word: the old one without the mask bits, then bits >= 0 added, or, for
// bits < 0, exactly the bits of -bits cleared.
uint32_t CombineStyleBits(uint32_t word, int32_t bits, uint32_t mask);

// Changes the style word (extended false) or the extended style word of a form or
// control by its handle. A form re-applies its window flags only when the word
// changed. A control carries the scroll-bar bits of a text field or list; other
// bits of a control have no meaning here. False when the handle names nothing.
bool SetWindowStyleBits(int64_t handle, int32_t bits, uint32_t mask, bool extended);

// The style word of a form or control by its handle; 0 when it names nothing.
uint32_t WindowStyleBits(int64_t handle, bool extended);

}  // namespace qz::forms
