#pragma once
// What the program start command leaves for the SYSTEM category: the process ID
// of the program started last (LETZTEPROZESSID; 0 after a failed start) and the
// exit code of the last program it waited for (LETZTEREXITCODE; 259 when a stop
// request ended the wait first, 128 + the signal for a program killed by one).
#include <cstdint>

#include "platform/runtime.h"

namespace qz {

inline constexpr int32_t kStillActive = 259;

struct ProgramStartState {
  int32_t gLastPid = 0;
  int32_t gLastExitCode = 0;
};

inline ProgramStartState& ProgramStarts() { return CurrentState<ProgramStartState>(); }

}  // namespace qz
