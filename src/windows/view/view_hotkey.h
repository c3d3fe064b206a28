#pragma once
// The hotkey a script window owns: pressing it raises the window's event
// "Hotkey". The window names it by the atom of "HotKey" + its tag (iAtom).
#include <cstdint>

namespace qz {

class F_View;

// key not 0: registers the window's hotkey with the modifiers as given (the
// system's convention: Alt 1, Ctrl 2, Shift 4, the Windows key 8), replacing the
// one it had; true when the combination could be had (the atom is kept either
// way). key 0: releases the hotkey and its atom; false.
bool SetWindowHotkey(F_View& view, int32_t key, int32_t modifiers);

// Delivers the hotkey message to every loaded script window whose iAtom is id.
void SendHotkeyToViews(int32_t id);

}  // namespace qz
