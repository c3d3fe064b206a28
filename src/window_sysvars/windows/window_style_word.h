#pragma once
// The classic style words of any window, as scripts read and change them: a
// window of this program answers with the style word its form keeps; a window of
// another program with the word made from what the window manager tells of it
// (its states, the actions it allows, the Motif hints), and a change reaches it
// only in the bits that have a meaning there.
#include <cstdint>

namespace qz {

namespace winstyle {
inline constexpr uint32_t kVisible = 0x10000000;
inline constexpr uint32_t kMinimize = 0x20000000;
inline constexpr uint32_t kMaximize = 0x01000000;
inline constexpr uint32_t kCaption = 0x00C00000;
inline constexpr uint32_t kBorder = 0x00800000;
inline constexpr uint32_t kSysMenu = 0x00080000;
inline constexpr uint32_t kThickFrame = 0x00040000;
inline constexpr uint32_t kMinimizeBox = 0x00020000;
inline constexpr uint32_t kMaximizeBox = 0x00010000;
inline constexpr uint32_t kExTopmost = 0x00000008;
inline constexpr uint32_t kExToolWindow = 0x00000080;
}  // namespace winstyle

// The style word (extended false) or the extended style word; 0 for a handle
// that names no window.
uint32_t WindowStyleWord(int64_t window, bool extended);

// bits >= 0 adds those bits, bits < 0 clears exactly the bits of -bits.
void ChangeWindowStyle(int64_t window, int32_t bits, bool extended);

}  // namespace qz
