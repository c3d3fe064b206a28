#pragma once
// A click at the pointer, as the mouse command and the screen category make
// it. Kind: 1 left, 2 right, 3 middle, 4 double click with the left button;
// + 16 press only, + 32 release only. Key flags 4 (Shift) and 8 (Ctrl) send
// the click to the window under the pointer alone, with those keys held: a
// window of this program gets it as its own mouse events, another program's
// window as button events. Without key flags the click is real input at the
// pointer. Nothing under the pointer: a beep.
#include <cstdint>

namespace qz {

namespace mouseflag {
inline constexpr int16_t kShift = 4;
inline constexpr int16_t kCtrl = 8;
}  // namespace mouseflag

void SimulateMouseClick(int16_t kind, int16_t keyFlags);

}  // namespace qz
