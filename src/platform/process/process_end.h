#pragma once
// The single way the process ends: the registered clean-ups run (last registered
// first), stdout and stderr are flushed, and the process exits with the low 8 bits
// of the code. No static destructor or Qt teardown runs after the clean-ups, so no
// script code can run from a destructor on the way out.
#include <functional>
#include <string>

namespace qz {

void AddExitCleanup(std::string name, std::function<void()> cleanup);
[[noreturn]] void EndProcess(int exitCode);

}  // namespace qz
