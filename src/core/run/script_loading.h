#pragma once
// Loading scripts at run time, through the script file reader (LoadScript): the
// main script, which becomes the current script (or is appended to it), the
// script files that the function-call command calls into, which are appended to a
// context behind a return line, and a fresh macro context.
#include <cstdint>
#include <string>

#include "model/script/command_numbers.h"
#include "model/script/script_context.h"

namespace qz {

// The command that returns from a label call, and the end marker of a loaded
// script by which a call into another context finds where its lines end.
inline constexpr int32_t kLoadedScriptEnd = -1;

// StartPos 0 or more: loads the script from that 1-based position as the new
// current script and makes its folder the current folder. StartPos negative: reads
// the whole file and appends its lines to the current script, adding their number
// to StartPos; nothing else changes. A failing step shows the box "Fehler beim
// Laden" (Abort, Retry, Ignore). True when loaded (also after Ignore), false when
// nothing was loaded or on Abort.
bool LoadScriptFile(std::string FileName, int32_t& StartPos);

// Appends the lines of a script file to Context ("V" header lines apply, a
// program file is read through its trailer), then a return line and the end
// marker. The count from LoadScript; 0, and nothing appended, when nothing loaded.
int16_t LoadExternalScript(clScriptContext& Context, std::string FileName);

// Replaces the macro context by a new, empty one.
void NewMacroContext();

}  // namespace qz
