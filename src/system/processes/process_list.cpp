#include "system/processes/process_list.h"

#include <dirent.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/files/paths.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

// Niceness bands of the base priorities.
constexpr int kRealTimeNice = -15;
constexpr int kHighNice = -5;
constexpr int kIdleNice = 10;

// The fields of /proc/<pid>/stat that the list uses, numbered as proc(5) does.
struct StatFields {
  int32_t parentId = 0;
  uint64_t userTicks = 0;    // 14
  uint64_t kernelTicks = 0;  // 15
  int niceValue = 0;         // 19
  int32_t threads = 0;       // 20
  uint64_t startTicks = 0;   // 22
  int policy = 0;            // 41
};

std::string ProcFile(int32_t pid, const char* name) {
  return "/proc/" + std::to_string(pid) + "/" + name;
}

std::optional<std::string> ReadSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The fields after the command name, which ends at the last ")" (the name itself
// may hold blanks and parentheses).
std::optional<StatFields> ReadStat(int32_t pid) {
  const std::optional<std::string> text = ReadSmallFile(ProcFile(pid, "stat"));
  if (!text) return std::nullopt;
  const size_t close = text->rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream rest(text->substr(close + 1));
  std::vector<std::string> fields = {"", "", ""};  // 1 pid, 2 comm: not read here
  for (std::string field; rest >> field;) fields.push_back(field);
  if (fields.size() <= 22) return std::nullopt;
  auto number = [&](size_t index) -> int64_t {
    return index < fields.size() ? std::strtoll(fields[index].c_str(), nullptr, 10) : 0;
  };
  StatFields stat;
  stat.parentId = static_cast<int32_t>(number(4));
  stat.userTicks = static_cast<uint64_t>(number(14));
  stat.kernelTicks = static_cast<uint64_t>(number(15));
  stat.niceValue = static_cast<int>(number(19));
  stat.threads = static_cast<int32_t>(number(20));
  stat.startTicks = static_cast<uint64_t>(number(22));
  stat.policy = static_cast<int>(number(41));
  return stat;
}

std::string BaseName(std::string path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The program's file name: of the executable, else of the first word of the
// command line, else the kernel's short name (kernel threads have no program).
std::string ExeNameOf(int32_t pid) {
  char target[4096];
  const ssize_t length = readlink(ProcFile(pid, "exe").c_str(), target, sizeof target - 1);
  if (length > 0) {
    std::string path(target, static_cast<size_t>(length));
    constexpr std::string_view kDeleted = " (deleted)";
    if (path.ends_with(kDeleted)) path.resize(path.size() - kDeleted.size());
    return ToScriptPath(BaseName(path));
  }
  if (const std::optional<std::string> commandLine = ReadSmallFile(ProcFile(pid, "cmdline"))) {
    const std::string first = commandLine->substr(0, commandLine->find('\0'));
    if (!first.empty()) return ToScriptPath(BaseName(first));
  }
  std::string name = ReadSmallFile(ProcFile(pid, "comm")).value_or("");
  if (!name.empty() && name.back() == '\n') name.pop_back();
  return ToScriptPath(name);
}

// The ID of the process a task belongs to (a thread's own ID names a task too).
int32_t ProcessIdOfTask(int32_t pid) {
  std::ifstream in(ProcFile(pid, "status"));
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("Tgid:")) return static_cast<int32_t>(std::atol(line.c_str() + 5));
  }
  return 0;
}

std::optional<ProcessEntry> EntryOf(int32_t pid) {
  const std::optional<StatFields> stat = ReadStat(pid);
  if (!stat) return std::nullopt;
  ProcessEntry entry;
  entry.processId = pid;
  entry.threadCount = stat->threads;
  entry.parentProcessId = stat->parentId;
  entry.basePriority = BasePriorityOf(stat->policy, stat->niceValue);
  entry.exeFile = ExeNameOf(pid);
  return entry;
}

std::vector<int32_t> ProcessIds() {
  std::vector<int32_t> ids;
  DIR* proc = opendir("/proc");
  if (!proc) return ids;
  while (const dirent* entry = readdir(proc)) {
    const std::string_view name = entry->d_name;
    if (name.empty() ||
        !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    ids.push_back(static_cast<int32_t>(std::atol(entry->d_name)));
  }
  closedir(proc);
  std::sort(ids.begin(), ids.end());
  return ids;
}

bool NameMatches(int32_t pid, std::string_view lowerPattern) {
  return LikeMatch(LowerAnsi(ExeNameOf(pid)), lowerPattern);
}

// Seconds since the epoch at which the system started.
std::optional<int64_t> BootTime() {
  std::ifstream in("/proc/stat");
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("btime ")) return std::atoll(line.c_str() + 6);
  }
  return std::nullopt;
}

}  // namespace

int32_t BasePriorityOf(int policy, int niceValue) {
  if (policy == SCHED_FIFO || policy == SCHED_RR) return basepriority::kRealTime;
  if (policy == SCHED_IDLE) return basepriority::kIdle;
  if (niceValue <= kRealTimeNice) return basepriority::kRealTime;
  if (niceValue <= kHighNice) return basepriority::kHigh;
  if (niceValue >= kIdleNice) return basepriority::kIdle;
  return basepriority::kNormal;
}

ProcessEntry FindProcess(std::string_view key) {
  if (IsNumeric(key)) {
    const std::optional<int32_t> pid = RoundToInt32(StrToNumber(key));
    if (!pid || *pid <= 0 || ProcessIdOfTask(*pid) != *pid) return {};
    return EntryOf(*pid).value_or(ProcessEntry{});
  }
  const std::string pattern = LowerAnsi(key);
  for (const int32_t pid : ProcessIds()) {
    if (!NameMatches(pid, pattern)) continue;
    if (std::optional<ProcessEntry> entry = EntryOf(pid)) return *entry;
  }
  return {};
}

std::string ListProcessIds(std::string_view pattern) {
  const std::string lowerPattern = LowerAnsi(pattern);
  std::string list;
  for (const int32_t pid : ProcessIds()) {
    if (!pattern.empty() && !NameMatches(pid, lowerPattern)) continue;
    if (!list.empty()) list += ',';
    list += std::to_string(pid);
  }
  return list;
}

std::optional<ProcessTimes> GetProcessTimes(int32_t processId) {
  if (processId <= 0) return std::nullopt;
  const std::optional<StatFields> stat = ReadStat(processId);
  const std::optional<int64_t> boot = BootTime();
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  if (!stat || !boot || ticksPerSecond <= 0) return std::nullopt;
  const double ticks = static_cast<double>(ticksPerSecond);
  ProcessTimes times;
  const int64_t startMs =
      *boot * 1000 + static_cast<int64_t>(std::llround(stat->startTicks * 1000.0 / ticks));
  times.start = QDateTime::fromMSecsSinceEpoch(startMs).toLocalTime();
  times.kernelSeconds = static_cast<double>(stat->kernelTicks) / ticks;
  times.userSeconds = static_cast<double>(stat->userTicks) / ticks;
  return times;
}

}  // namespace qz
