#pragma once
// Running a console program hidden and taking what it writes: RunCaptureOutput
// starts a command line (split the Windows way, no shell) with its standard
// output and/or standard error in one pipe and reads it to the end. Unlike the
// classic blocking read, the run loop's events run while the program is silent,
// so a stop request ends the wait for a program that never closes its output.
#include <string>
#include <string_view>

#include "system/processes/child_process.h"

namespace qz {

inline constexpr std::string_view kCaptureStartFailed =
    "Failed to create process, check the path of the command line.";

// The output, every CR CR made one CR, then every lone LF a CR LF (the line
// end of the run time's texts). fromUtf8: the program writes UTF-8 (as Linux
// programs do), which becomes Windows-1252; output that is no valid UTF-8 is
// taken byte for byte, as is all output without it. A failed start gives
// kCaptureStartFailed; neither stream asked for raises the invalid-argument
// fault (5). The started program's ID becomes LETZTEPROZESSID.
std::string RunCaptureOutput(std::string_view commandLine, bool captureStdOut, bool captureStdErr,
                             bool fromUtf8);
// The same for a program already split into its arguments.
std::string CaptureOutput(SpawnRequest request, bool captureStdOut, bool captureStdErr,
                          bool fromUtf8);

}  // namespace qz
