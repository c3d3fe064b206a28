#pragma once
// The commands the run loop performs itself beside the control flow, the loops
// and the wait (waits.h): the message box (3), the input box (10), folders (11),
// fonts (32), the file search (35), shortcuts (43), and the error report after
// writing (8) and reading (47) a file. Sending keys (20) needs the display and
// lives with it (display/commands/send_keys_cmd.h). Option values are read
// expanded unless a command says otherwise.
//
// The message box and the input box go through the dialog service; Cancel there
// ends the program unless the line allows it (message box: bit 8 of option B;
// input box: option N). Folders, fonts, shortcuts and the file commands reach
// the file subsystem through its service (services/system_service.h).
#include <cstdint>
#include <functional>
#include <string>

#include "core/run/dispatch.h"
#include "core/run/run_loop.h"
#include "model/script/command_numbers.h"
#include "platform/runtime.h"
#include "services/window_service.h"

namespace qz {

class clScriptLine;

// The flags of the input box (Windows().InputDialog).
namespace inputflag {
inline constexpr int16_t kCancelGivesTilde = 1;  // Cancel leaves "~~"
inline constexpr int16_t kEmptyAccepted = 2;     // an empty text is an answer
inline constexpr int16_t kPassword = 16;         // typed characters show as "*"
}  // namespace inputflag

// What a cancelled input box leaves when kCancelGivesTilde is set.
inline constexpr const char* kCancelledInput = "~~";

// Each command returns 0.
int MessageBoxCmd(clScriptLine& line);
int InputBoxCmd(clScriptLine& line);
int FolderCmd(clScriptLine& line);
int FontCmd(clScriptLine& line);
int ShortcutCmd(clScriptLine& line);
int FileSearchStep(clScriptLine& line);
int WriteFileStep(clScriptLine& line);
int ReadFileStep(clScriptLine& line);

// The modal input box of the dialog service, as Windows().InputDialog: OK leaves the
// typed text in value when it is not empty or kEmptyAccepted is set; Cancel
// leaves "~~" with kCancelGivesTilde and otherwise keeps value. Either way the
// EINGABEABGEBROCHEN field of gSysState tells whether it was cancelled.
void InputDialog(std::string& value, const std::string& prompt, const std::string& title,
                 int16_t flags);

// Ends the line that the innermost run-loop invocation runs the given way.
void EndLineWith(LineExit exit);

}  // namespace qz
