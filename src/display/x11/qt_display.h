#pragma once
// Qt's own X11 connection, for requests that must be ordered with what Qt sent,
// and the settings the server keeps for that client. Xlib's header stays out of
// here: its macros (None, Bool, Status) break Qt's.
struct _XDisplay;

namespace qz {

// Qt's Xlib display; nullptr when Qt is not on X11 (offscreen, Wayland).
_XDisplay* QtX11Display();

// A key held down: the server repeats it as a release and a press of the same
// time unless the client asks for presses alone, and the toolkit does not
// always tell such a release from the key going up. The scripts' key events
// expect the key to go down at every repeat and up once, when it is let go:
// asks the server for presses alone on Qt's connection. False when X11 is not
// there or the server cannot.
bool RepeatHeldKeysAsPresses();

}  // namespace qz
