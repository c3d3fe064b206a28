#pragma once
// A program of the test stopped (SIGSTOP) at a moment it holds a file lock
// (a flock, or a record lock of one file), as /proc/locks shows it: the other programs then meet a
// lock whose holder never lets go until the test goes on with it.
#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace qz::test {

// Waits until the condition holds, 20 s at most; false when it never did.
template <typename Condition>
bool WaitFor(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Which locks a look at /proc/locks is after: flocks (of any file), or the
// record locks of one file (a program always holds a record lock of its own
// instance file, which says nothing about its writes).
struct LockKind {
  const char* type = "FLOCK";
  ino_t inode = 0;  // the locked file's; 0 for any file
};
inline LockKind RecordLocksOf(ino_t inode) { return {"POSIX", inode}; }

// Whether /proc/locks shows the process holding a lock of that kind or, with
// `waiting`, waiting for one another holds (the lines marked "->"). A line
// reads "<n>: [-> ]<type> <ADVISORY> <mode> <pid> <major>:<minor>:<inode> ...".
inline bool ShowsALock(pid_t pid, bool waiting, const LockKind& kind) {
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, type, advisory, mode, owner, file;
    fields >> number >> type;
    const bool waiter = type == "->";
    if (waiter) fields >> type;
    fields >> advisory >> mode >> owner >> file;
    if (waiter != waiting || type != kind.type || owner != std::to_string(pid)) continue;
    const size_t colon = file.rfind(':');
    if (kind.inode == 0 ||
        (colon != std::string::npos && file.substr(colon + 1) == std::to_string(kind.inode))) {
      return true;
    }
  }
  return false;
}

inline bool HoldsAFlock(pid_t pid) { return ShowsALock(pid, false, {}); }
inline bool WaitsForAFlock(pid_t pid) { return ShowsALock(pid, true, {}); }

// The process's state letter after /proc/<pid>/stat ('T' when stopped).
inline char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  const size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
}

// Stops the process (SIGSTOP) at a moment it holds a lock of that kind.
inline bool StopWhileHoldingALock(pid_t pid, const LockKind& kind = {}) {
  return WaitFor([pid, &kind] {
    if (!ShowsALock(pid, false, kind)) return false;
    ::kill(pid, SIGSTOP);
    if (!WaitFor([pid] { return ProcessState(pid) == 'T'; })) return false;
    if (ShowsALock(pid, false, kind)) return true;
    ::kill(pid, SIGCONT);
    return false;
  });
}

}  // namespace qz::test
