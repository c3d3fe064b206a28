#pragma once
// A call into code the program does not own (a plug-in's clean-up) that may
// throw or crash: whatever it raises ends only that call. A C++ exception is
// caught; a fault signal (bad memory access, bus error, arithmetic or illegal
// instruction, abort) raised on the calling thread while the call runs jumps
// back here instead of ending the process. Used where the process is about to
// drop the foreign object anyway, so the state a crash left behind is never
// used again.
#include <functional>
#include <string>

namespace qz {

// "" when the call returned; otherwise a short reason ("exception: ...",
// "signal 11").
std::string RunContained(const std::function<void()>& call);

}  // namespace qz
