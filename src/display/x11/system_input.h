#pragma once
// The keyboard and pointer as a whole through X11: the lock keys' lights, a
// key sent down on its own, blocking all input of the display and whether a
// compositor runs. Without X11 (or Qt on another platform) nothing is sent, no
// lock is on, nothing can be blocked and no compositor runs.
#include <optional>

namespace qz {

// Whether the lock key of a virtual-key code (20 Caps Lock, 144 Num Lock, 145
// Scroll Lock) is on; nothing for any other code or without X11.
std::optional<bool> X11LockOn(int virtualKey);

// Sends the key of a virtual-key code down (no key-up follows); false when the
// code names no key or X11 is not there. Keys left down this way are released
// by ReleaseKeysSentDown.
bool X11SendKeyDown(int virtualKey);
void ReleaseKeysSentDown();

// Blocks keyboard and pointer input for every other program of the display
// (active grabs on the root window); false when they cannot be taken. While
// they are held, Ctrl+Alt+Delete releases them, as it does on Windows.
bool X11BlockInput();
void X11UnblockInput();
bool X11InputBlocked();

// True when a compositing manager owns the _NET_WM_CM_S<screen> selection.
bool X11CompositorActive();

}  // namespace qz
