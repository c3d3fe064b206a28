#pragma once
// The desktop over X11: a connection of its own to the server that DISPLAY
// names, used only from the GUI thread. Window-manager frames are walked
// through (the client inside a frame stands for it), titles come from
// _NET_WM_NAME or else WM_NAME, and requests go to the window manager through
// EWMH client messages. X errors (a window that went away between two calls)
// are caught by a handler of this connection and never end the process.
#include <memory>

#include "display/x11/desktop.h"

namespace qz {

// Nothing when no X server serves (no DISPLAY, Qt on another platform, the
// connection refused).
std::unique_ptr<Desktop> OpenX11Desktop();

}  // namespace qz
