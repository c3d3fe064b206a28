#pragma once
// The processes of the system, read from /proc: finding one by ID or by a
// pattern for its program's file name, listing their IDs, and their times. The
// walk goes through the processes in ascending ID order, as the classic process
// snapshot went through them in its order.
#include <QDateTime>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qz {

// Windows base priorities, which the process entry carries: what a process's
// scheduling class and nice value amount to.
namespace basepriority {
inline constexpr int32_t kIdle = 4;
inline constexpr int32_t kNormal = 8;
inline constexpr int32_t kHigh = 13;
inline constexpr int32_t kRealTime = 24;
}  // namespace basepriority

// One process as the process list sees it; all zero (thread count 0) when none
// was found.
struct ProcessEntry {
  int32_t usageCount = 0;  // always 0, as in the classic snapshot
  int32_t processId = 0;
  int32_t threadCount = 0;
  int32_t parentProcessId = 0;
  int32_t basePriority = 0;  // basepriority values
  std::string exeFile;       // the program's file name without folder, Windows-1252
};

// The first process whose ID is the numeric key, or whose program name matches
// the key as a pattern ("*", "?", "#", "[list]"), both lower-cased.
ProcessEntry FindProcess(std::string_view key);

// The IDs of all processes (empty pattern) or of those whose program name
// matches the pattern, as decimal numbers joined by ","; "" when none matches.
std::string ListProcessIds(std::string_view pattern);

// The base priority that a scheduling policy and nice value amount to.
int32_t BasePriorityOf(int policy, int niceValue);

struct ProcessTimes {
  QDateTime start;  // local time
  double kernelSeconds = 0;
  double userSeconds = 0;
};

// The times of a process; nothing when it cannot be read (also for ID 0).
std::optional<ProcessTimes> GetProcessTimes(int32_t processId);

}  // namespace qz
