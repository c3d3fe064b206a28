#pragma once
// "U": the window is unloaded by the program (its close handling runs, without
// the "Schließen" routine and without ending the program), and its owner, or
// else the last remaining script window, becomes current.
#include "windows/view/f_view.h"

namespace qz {

void CloseScriptWindow(F_View& view);

}  // namespace qz
