#pragma once
// The window command: creates, changes, shows, hides and closes a script
// window. "G" names the window (a new one is made on demand; without "G" the
// current window, or the default window when none is current); the main
// parameter is its title; the other options are walked in their stored order,
// each with the state the options before it left, then the window is finished
// or closed. The window becomes the current window. The command reports no
// errors: a step that fails ends it, what was done stays done.
#include "model/script/script_line.h"

namespace qz {

int ScriptWindowCmd(clScriptLine& line);

}  // namespace qz
