#pragma once
// Sets a variable of the current script for the system commands that read a
// value into one (registry, INI files).
#include <string>

namespace qz {

// Assigns the value through the current script's variable context (the
// system-variable writer sees the name first); a blank name does nothing. The
// context is held for the call, since the writer may run script code that
// replaces it.
void SetScriptVar(const std::string& name, std::string value);

}  // namespace qz
