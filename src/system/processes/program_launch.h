#pragma once
// Starting a program the way a Windows program would receive its command line,
// shared by the program start command and the output capture: the parameters are
// split the Windows way and passed on as they stand, converted to UTF-8; the
// program is a script path, mapped to the native one.
#include <string_view>

#include "system/processes/child_process.h"

namespace qz {

// The spawn request for a program and its parameter text.
SpawnRequest RequestForProgram(std::string_view program, std::string_view parameters);

// The spawn request for a whole command line, whose first argument names the
// program; argv empty when it names none.
SpawnRequest RequestForCommandLine(std::string_view commandLine);

// The waits of the run time: the run loop's events run (unless the script's
// run option X keeps them off) and the stop request ends the wait.
WaitHooks ScriptWaitHooks();

}  // namespace qz
