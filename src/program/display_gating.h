#pragma once
// The parts of the run time that work on windows, pictures and media register
// their commands, category readers and system-variable writers like every other
// part; this runs those registrations so that each entry they add, and each
// service they fill that makes a window or a dialog, starts the display before it
// runs, whichever line reaches it first. A script that uses none of them never
// starts it.
#include <functional>

namespace qz {

void RegisterDisplayParts(const std::function<void()>& registrations);

}  // namespace qz
