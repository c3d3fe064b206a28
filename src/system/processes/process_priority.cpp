#include "system/processes/process_priority.h"

#include <dirent.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

#include "system/processes/process_list.h"

namespace qz {
namespace {

namespace priorityclass {
inline constexpr int32_t kNormal = 0x20;
inline constexpr int32_t kIdle = 0x40;
inline constexpr int32_t kHigh = 0x80;
inline constexpr int32_t kRealTime = 0x100;
}  // namespace priorityclass

std::optional<int> NiceOfLevel(int32_t level) {
  switch (level) {
    case prioritylevel::kIdle:
      return 19;
    case prioritylevel::kNormal:
      return 0;
    case prioritylevel::kHigh:
      return -10;
    case prioritylevel::kRealTime:
      return -20;
    default:
      return std::nullopt;
  }
}

// The priority class of a process from its scheduling policy and nice value; 0
// when the process cannot be read.
int32_t PriorityClassOf(int32_t processId) {
  const pid_t pid = processId == 0 ? getpid() : processId;
  errno = 0;
  const int niceValue = getpriority(PRIO_PROCESS, static_cast<id_t>(pid));
  if (niceValue == -1 && errno != 0) return 0;
  const int policy = sched_getscheduler(pid);
  switch (BasePriorityOf(policy < 0 ? SCHED_OTHER : policy, niceValue)) {
    case basepriority::kIdle:
      return priorityclass::kIdle;
    case basepriority::kHigh:
      return priorityclass::kHigh;
    case basepriority::kRealTime:
      return priorityclass::kRealTime;
    default:
      return priorityclass::kNormal;
  }
}

}  // namespace

int16_t GetProcessPriority(int32_t processId, int32_t value) {
  if (value == 0) value = PriorityClassOf(processId);
  switch (value) {
    case 8:
    case 9:
    case 10:
    case 11:
    case priorityclass::kNormal:
      return prioritylevel::kNormal;
    case basepriority::kHigh:
    case priorityclass::kHigh:
      return prioritylevel::kHigh;
    case basepriority::kIdle:
    case priorityclass::kIdle:
      return prioritylevel::kIdle;
    case basepriority::kRealTime:
    case priorityclass::kRealTime:
      return prioritylevel::kRealTime;
    default:
      return prioritylevel::kOther;
  }
}

void SetProcessPriority(int32_t level, int32_t processId) {
  const std::optional<int> niceValue = NiceOfLevel(level);
  if (!niceValue) return;
  const pid_t pid = processId == 0 ? getpid() : processId;
  // Linux keeps a nice value per thread.
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* folder = opendir(tasks.c_str());
  if (!folder) return;
  while (const dirent* entry = readdir(folder)) {
    const long task = std::strtol(entry->d_name, nullptr, 10);
    if (task > 0) setpriority(PRIO_PROCESS, static_cast<id_t>(task), *niceValue);
  }
  closedir(folder);
}

}  // namespace qz
