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
// file it makes) elsewhere. -1 with errno set. Byte locks need it open for
// writing (LockAccess::kBytes).
enum class LockAccess { kWhole, kBytes };
int OpenLockFile(const std::string& path, mode_t mode, LockAccess access = LockAccess::kWhole);

// Takes an exclusive flock on the descriptor, waiting at most `bound` for it.
LockWait LockExclusiveWithin(int fd, std::chrono::milliseconds bound);

// Takes an exclusive lock of one byte of the file (a record lock of this
// process, which bytes past the file's end may have too), waiting at most
// `bound` for it; one file then serves as many locks as it has bytes. The
// process must not close any other descriptor of the file while it holds one:
// that would let go of them all.
LockWait LockByteWithin(int fd, off_t byte, std::chrono::milliseconds bound);
void UnlockByte(int fd, off_t byte);

}  // namespace qz
