#pragma once
// The power requests of system/power.h as calls to logind on the system bus.
// logind ends a session or the system without asking its programs, so a forced
// and an unforced request are the same call; the polkit agent may ask the user
// for permission (interactive requests).
#include "system/power.h"

namespace qz {

// True when logind accepted; false when it refused or the bus is not there.
bool AskLogind(PowerRequest request);

}  // namespace qz
