#pragma once
// Foreign script code run from a script line: JScript in a fresh JavaScript
// engine with the bridge object "Quazor", under an optional time limit.
// VBScript has no engine on Linux and is refused with a box.
#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

// Code holding a CR LF is a program; other code is one statement.
bool IsScriptProgram(std::string_view code);
// Whether a program runs its procedure: its text holds "Sub <name>(" in any
// case; the empty name means "Main".
bool RunsProcedure(std::string_view code, std::string_view procName);

// Runs the code; 0 when it ran or nothing ran, else the line of the error the
// engine reported (after the error box). timeoutMs below 0: no limit.
int16_t RunWindowsScript(const std::string& language, const std::string& code,
                         const std::string& procName, int32_t timeoutMs);

}  // namespace qz
