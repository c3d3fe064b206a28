#pragma once
// An exclusive lock that is never waited for without end. The wait happens in the
// kernel, so a released lock wakes the waiter at once and programs that queue for
// it share it fairly; a short tick breaks the wait now and then to look at the
// clock and to hear a stop signal (SIGTERM and its kind restart a lock wait by
// themselves). A stop signal heard there ends the program through its own end
// (PollStopSignal), as it would between two lines.
#include <sys/types.h>

#include <chrono>
#include <string>

namespace qz {

enum class LockWait {
  kTaken,
  kTimedOut,  // someone else held it for the whole bound
  kFailed,    // the descriptor cannot be locked (errno set)
};

// Opens a lock file, made with `mode` when missing; a symbolic link or a folder
// in its place is refused (ELOOP, EISDIR), so nobody can steer the lock (or the
// file it makes) elsewhere. -1 with errno set.
int OpenLockFile(const std::string& path, mode_t mode);

// Takes an exclusive flock on the descriptor, waiting at most `bound` for it.
LockWait LockExclusiveWithin(int fd, std::chrono::milliseconds bound);

}  // namespace qz
