#pragma once
// The font dialog command (49): the font dialog for the printer, a window or a
// picture box, or without a target; the choice goes into a script variable and
// into "Schriftgröße" and "Schriftfarbe".
#include <cstdint>

namespace qz {

class clScriptLine;

int32_t ChooseFontCmd(clScriptLine& line);

}  // namespace qz
