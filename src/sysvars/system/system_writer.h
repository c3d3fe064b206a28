#pragma once
// The writer of the SYSTEM category: SYSTEM.EXITCODE sets the program's exit code
// to the value calculated as an expression (a value beyond 32 bits changes
// nothing); SYSTEM.DLLSIGNATUR(name) defines a library-call signature
// (dll_call_keys.h). SYSTEM.HOTKEY(Id), the script's hotkeys, and the machine
// keys act on the desktop: they go through sysvars/desktop_hooks.h.
#include <string>

namespace qz {

// Name: the assigned key, upper-cased ("SYSTEM", an optional "(index)", "." and
// the property, which may carry an identifier in parentheses). Any other
// property changes nothing. Never raises.
void SetSystemProps(const std::string& Name, const std::string& Value);

}  // namespace qz
