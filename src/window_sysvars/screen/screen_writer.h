#pragma once
// The BILDSCHIRM category writer: BILDSCHIRM(n).KEY := value moves the mouse
// (MAUSX, MAUSY in mm, or a fraction of the screen below 1; MAUSXP, MAUSYP in
// pixels), clicks (MAUSKNOPF, MAUSTASTE), changes display device n's mode
// (FREQUENZ, AUFLÖSUNG "w;h;bits;freq"; an empty AUFLÖSUNG puts back the modes
// in force before the first change) and draws a label's text on the desktop
// (TEXTAUFDESKTOP "x;y;ID"; without a known element the texts go away). Any
// other key does nothing.
#include <string>

#include "core/writers/sysvar_name.h"

namespace qz {

void SetScreenProps(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
