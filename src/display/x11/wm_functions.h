#pragma once
// What the window manager offers on a window's frame, through the Motif hints
// that X11 window managers read: a window that can only be moved keeps its title
// bar and border but gets no close, minimise or maximise button (Qt writes "all
// functions" when a window asks for none of them).
#include <cstdint>

namespace qz {

// Call before the window is shown. False without X11.
bool SetWmMoveOnly(uint64_t window);

}  // namespace qz
