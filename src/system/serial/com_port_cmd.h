#pragma once
// The serial port command: opens the port with a line setting (unless a line
// before kept it open), sends a text (with CR LF, after the modem escape "+++"),
// reads a reply into a variable (a count of bytes, up to an end text or up to
// the line end, within a time limit) and closes the port unless told to keep it.
#include "model/script/script_line.h"

namespace qz {

int ComPortCmd(clScriptLine& line);

}  // namespace qz
