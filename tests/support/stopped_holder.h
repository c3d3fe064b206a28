#pragma once
// A program of the test stopped (SIGSTOP) at a moment it holds a file lock
// (a flock or a record lock), as /proc/locks shows it: the other programs then meet a lock whose
// holder never lets go until the test goes on with it.
#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <fstream>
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

// Whether /proc/locks shows the process holding a flock or a record lock or,
// with `waiting`, waiting for one another holds (the lines marked "->").
inline bool ShowsAFlock(pid_t pid, bool waiting) {
  std::ifstream locks("/proc/locks");
  const std::string owner = " " + std::to_string(pid) + " ";
  std::string line;
  while (std::getline(locks, line)) {
    const bool waiter = line.find("->") != std::string::npos;
    const bool lock =
        line.find("FLOCK") != std::string::npos || line.find("POSIX") != std::string::npos;
    if (lock && waiter == waiting && line.find(owner) != std::string::npos) {
      return true;
    }
  }
  return false;
}

inline bool HoldsAFlock(pid_t pid) { return ShowsAFlock(pid, false); }
inline bool WaitsForAFlock(pid_t pid) { return ShowsAFlock(pid, true); }

// The process's state letter after /proc/<pid>/stat ('T' when stopped).
inline char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  const size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
}

// Stops the process (SIGSTOP) at a moment it holds a flock.
inline bool StopWhileHoldingALock(pid_t pid) {
  return WaitFor([pid] {
    if (!HoldsAFlock(pid)) return false;
    ::kill(pid, SIGSTOP);
    if (!WaitFor([pid] { return ProcessState(pid) == 'T'; })) return false;
    if (HoldsAFlock(pid)) return true;
    ::kill(pid, SIGCONT);
    return false;
  });
}

}  // namespace qz::test
