#pragma once
// Connects the layers below the core to it: option values read with substitution
// go through SubstVars, a duplicated label found while a script runs goes to the
// script error report, and a refused script file ends the program. Called once at
// start-up.
namespace qz {

void InstallInterpreterHooks();

}  // namespace qz
