#pragma once
// Starting a program from a Windows command line, shared by the program start
// command and the output capture: the line is split the Windows way, its first
// argument names the program (a script path, mapped to the native one), the
// others are passed on as they stand, converted to UTF-8.
#include <string_view>

#include "system/processes/child_process.h"

namespace qz {

// The spawn request for a command line; argv empty when it names no program.
SpawnRequest RequestForCommandLine(std::string_view commandLine);

// The waits of the run time: the run loop's events run (unless the script's
// run option X keeps them off) and the stop request ends the wait.
WaitHooks ScriptWaitHooks();

}  // namespace qz
