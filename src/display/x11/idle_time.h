#pragma once
// The time since the user last touched keyboard or mouse, as the X server's
// screen saver extension counts it. Without X11 (no DISPLAY, no server, no such
// extension) it is 0.
#include <cstdint>

namespace qz {

// Milliseconds since the last input; 0 when X11 cannot tell.
int64_t GetIdleTime();

}  // namespace qz
