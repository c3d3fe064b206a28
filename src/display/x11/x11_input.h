#pragma once
// Synthetic keys and the keyboard state through X11: keystrokes go out through
// XTest to the window that has the focus, the state of a key comes from the
// server's key map, and "pressed since the last query" from XInput2 raw key
// events. A character the keyboard layout lacks is typed through a keycode
// borrowed for it (one the layout leaves empty), given back before the next
// sending and at program end.
//
// Without X11 (no DISPLAY, Qt on the offscreen or another non-X platform, a
// server without XTest) nothing is sent, no key is down and none was pressed;
// nothing is reported.
#include <vector>

#include "platform/x11/send_keys_syntax.h"

namespace qz {

// True when keys can be sent and read through X11.
bool X11InputAvailable();

// Sends the keystrokes in order and waits until the server has processed them.
// False when X11 is not there.
bool SendKeyStrokes(const std::vector<KeyStroke>& strokes);

// The key state of a virtual-key code: down now, and pressed since the previous
// query of that code (the query forgets the press).
bool X11KeyDown(int virtualKey);
bool X11KeyPressed(int virtualKey);

// Makes X11KeyDown and X11KeyPressed the providers of platform/keyboard.h.
void InstallX11Keyboard();

// Gives the borrowed keycodes their empty mapping back.
void ReleaseBorrowedKeys();

}  // namespace qz
