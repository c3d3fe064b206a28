#pragma once
// Qt's own X11 connection, for requests that must be ordered with what Qt sent
// or that the server keeps for the client (its per-client settings). Xlib's
// header stays out of here: its macros (None, Bool, Status) break Qt's.
struct _XDisplay;

namespace qz {

// Qt's Xlib display; nullptr when Qt is not on X11 (offscreen, Wayland).
_XDisplay* QtX11Display();

}  // namespace qz
