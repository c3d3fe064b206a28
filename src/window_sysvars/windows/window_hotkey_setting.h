#pragma once
// Anzeige.HOTKEY := key;modifiers: the current script window's hotkey, the
// modifiers in the system's convention (Alt 1, Ctrl 2, Shift 4, the Windows key
// 8); key 0 releases it. Pressing it raises the window's event "Hotkey".
#include <string>

namespace qz {

class F_View;

void WriteWindowHotkey(F_View& view, const std::string& value);

}  // namespace qz
