#pragma once
// Whether the program is running more than once.

namespace qz {

// True when another process on this machine runs the same program file as
// this one (the same file, not just the same name). Processes whose program
// cannot be read (other users' processes) do not count.
bool OtherInstanceRunning();

}  // namespace qz
