#pragma once
// System-wide hotkeys through X11: a key combination is grabbed on the root
// window of a connection of our own, once for each of the lock-key variants
// (NumLock, CapsLock) so that it fires whatever they are; its key press reaches
// the handler with the combination's id. The connection is read by a socket
// notifier of the event loop.
//
// Modifiers use the system's convention: Alt 1, Ctrl 2, Shift 4, the Windows key
// 8 (X: Mod1, Control, Shift, Mod4); other bits are ignored. A grab fails when
// the virtual key names no key of the layout, when the server keeps the
// combination for an action of its own (Ctrl+Alt+F1 to F12 switch the
// console), when another client holds it (BadAccess) or when X11 is not there.
#include <cstdint>
#include <functional>

namespace qz {

namespace hotkeymod {
inline constexpr int kAlt = 1;
inline constexpr int kCtrl = 2;
inline constexpr int kShift = 4;
inline constexpr int kWin = 8;
}  // namespace hotkeymod

// The X modifier mask (ShiftMask 1, ControlMask 4, Mod1Mask 8, Mod4Mask 64) of
// the system's modifier bits.
unsigned XModifierMask(int systemModifiers);

// Grabs the combination under id, replacing an earlier grab of that id. False,
// and nothing grabbed, when it cannot be had.
bool GrabGlobalHotkey(int32_t id, int virtualKey, int systemModifiers);
// Releases the grab of id; an unknown id does nothing.
void UngrabGlobalHotkey(int32_t id);
// True while any combination is grabbed.
bool AnyGlobalHotkeyGrabbed();

// Called on the GUI thread with the id of each grabbed combination pressed.
void SetGlobalHotkeyHandler(std::function<void(int32_t id)> handler);

}  // namespace qz
