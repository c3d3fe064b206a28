#pragma once
// SYSTEM.HOTKEY(Id) := key;modifiers defines the script's hotkey Id: pressing it
// runs "System_Hotkey(<Id>)". The hotkey of that Id goes first, whatever comes
// after; a value whose leading number is 0 only removes it. Modifiers in the
// script's convention: Shift 1, Ctrl 2, Alt 4, the Windows key 8. A combination
// that cannot be had reports "Der Hotkey <key> konnte nicht im System registriert
// werden" (title "Hotkey-Fehler"), where Retry runs the line again.
#include <string>

namespace qz {

void SetSystemHotkey(const std::string& id, const std::string& value);

}  // namespace qz
