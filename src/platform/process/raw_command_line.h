#pragma once
// The command line of the process as Windows hands it over: the arguments joined
// by one blank, an argument that holds a blank (or is empty) in double quotes, as
// Windows-1252 text. The program entry reads its options from it and the program
// end looks at it once more, so it lives here, below both.
#include <string>

#include "platform/runtime.h"

namespace qz {

struct CommandLineState {
  std::string gRawCmdLine;  // the process's command line, as RawCommandLineFrom built it
};

inline std::string& RawCommandLine() { return CurrentState<CommandLineState>().gRawCmdLine; }

// The raw command line of argv[1..argc-1]; bytes that are not UTF-8 become "?".
std::string RawCommandLineFrom(int argc, const char* const* argv);

}  // namespace qz
