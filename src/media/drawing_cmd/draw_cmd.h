#pragma once
// The drawing command: draws figures, a text and a picture on a script window
// or on a picture box of one. The options are walked in their stored order and
// every figure is drawn at once with the state reached so far; the picture named
// in the line follows the walk. Afterwards pen and fill go back to their
// defaults.
#include <cstdint>

namespace qz {

class clScriptLine;

int32_t DrawCmd(clScriptLine& line);

}  // namespace qz
