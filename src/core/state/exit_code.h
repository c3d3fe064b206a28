#pragma once
// The code the program ends with: 0 until a script assigns SYSTEM.EXITCODE; it
// keeps its value across runs of the same program.
#include <cstdint>

namespace qz {

struct ExitCodeState {
  int32_t gExitCode = 0;
};

}  // namespace qz
