#pragma once
// The text output command (40): one text on a window, a picture box or the
// printer, and the printing command (36): one text on the printer.
#include <cstdint>

namespace qz {

class clScriptLine;

int32_t TextOutputCmd(clScriptLine& line);
int32_t PrintCmd(clScriptLine& line);

}  // namespace qz
