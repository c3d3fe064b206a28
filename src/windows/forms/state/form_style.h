#pragma once
// The virtual style and extended-style word of a form: the values scripts read
// and write, in the Windows bit layout, mapped onto Qt window flags in one place.
#include <Qt>
#include <cstdint>

namespace qz::forms {

namespace style {
inline constexpr uint32_t kPopup = 0x80000000;
inline constexpr uint32_t kBorder = 0x00800000;
inline constexpr uint32_t kDlgFrame = 0x00400000;
inline constexpr uint32_t kCaption = kBorder | kDlgFrame;
inline constexpr uint32_t kSysMenu = 0x00080000;
inline constexpr uint32_t kThickFrame = 0x00040000;
inline constexpr uint32_t kMinimizeBox = 0x00020000;
inline constexpr uint32_t kMaximizeBox = 0x00010000;
// Fixed single border: caption and close box, no resizing, no min/max boxes.
inline constexpr uint32_t kFixedSingle = kCaption | kSysMenu;

inline constexpr uint32_t kExDlgModalFrame = 0x00000001;
inline constexpr uint32_t kExTopmost = 0x00000008;
inline constexpr uint32_t kExToolWindow = 0x00000080;
inline constexpr uint32_t kExAppWindow = 0x00040000;
}  // namespace style

Qt::WindowFlags WindowFlagsOf(uint32_t style, uint32_t exStyle);
// The user may change the size (a thick frame).
bool UserResizable(uint32_t style);
// The window has any border at all.
bool HasBorder(uint32_t style);

// The frame as one border-style number: 0 none, 1 fixed single, 2 sizable, 3
// fixed dialog, 4 fixed tool window, 5 sizable tool window.
int BorderStyleOf(uint32_t style, uint32_t exStyle);
// The words with the frame parts of that border style (0 to 5) and the other
// bits as they were; a fixed dialog has no minimise and maximise boxes.
void ApplyBorderStyle(int borderStyle, uint32_t& style, uint32_t& exStyle);

}  // namespace qz::forms
