#pragma once
// Whether the program is running more than once.

namespace qz {

// True when another process on this machine runs the same program file as
// this one (the same file, not just the same name). Processes whose program
// cannot be read (other users' processes) do not count.
bool OtherInstanceRunning();

// Enters this run in the user's record of the runs of its program file and
// tells whether another run is entered there: each run holds a lock on its own
// byte of a lock file named after the file, which goes with the process however
// it ends. Far cheaper than reading every process's program; only the user's
// own runs count. Without the record (no instance folder) it asks
// OtherInstanceRunning().
bool EnterRunAndFindOthers();

}  // namespace qz
