// The process services on this machine's /proc: finding and listing processes by
// ID and name pattern, priorities as nice values (only on a probe process the
// test started), the own process's capabilities as privileges, and user
// accounts.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/text/text.h"
#include "support/held_probe.h"
#include "support/temp_tree.h"
#include "system/processes/privileges.h"
#include "system/processes/process_list.h"
#include "system/processes/process_priority.h"
#include "system/processes/user_account.h"

namespace qz::test {
namespace {

// A copy of the probe under a name of mixed case that no other program has.
std::string ProbeCopy(const TempTree& tree) {
  const std::string path = tree.Path("QzProbe_Muster.bin");
  std::filesystem::copy_file(QUAZOR_CHILD_PROBE, path);
  chmod(path.c_str(), 0700);
  return path;
}

TEST(ProcessList, AnIdFindsItsProcessAndNeverMatchesByName) {
  const ProcessEntry own = FindProcess(std::to_string(getpid()));
  EXPECT_EQ(own.processId, getpid());
  EXPECT_EQ(own.parentProcessId, getppid());
  EXPECT_GE(own.threadCount, 1);
  EXPECT_EQ(own.usageCount, 0);
  EXPECT_EQ(own.exeFile, "system_tests");

  EXPECT_EQ(FindProcess("999999999").threadCount, 0);
  EXPECT_EQ(FindProcess("0").threadCount, 0);
  // By name: a process of that name, this one or another run of the same tests.
  const ProcessEntry byName = FindProcess("system_tests");
  EXPECT_EQ(byName.exeFile, "system_tests");
  EXPECT_GT(byName.processId, 0);

  // A thread's own ID names a task of the process, not a process.
  std::thread other([] {
    const auto threadId = static_cast<pid_t>(syscall(SYS_gettid));
    EXPECT_EQ(FindProcess(std::to_string(threadId)).threadCount, 0);
  });
  other.join();
}

TEST(ProcessList, APatternFindsAndListsTheProgramsOfThatName) {
  TempTree tree;
  HeldProbe probe(ProbeCopy(tree));
  const std::string id = std::to_string(probe.Pid());
  for (const char* pattern : {"qzprobe_*.BIN", "QZPROBE_MUSTER.BIN", "?zprobe_[l-n]uster.*"}) {
    const ProcessEntry entry = FindProcess(pattern);
    EXPECT_EQ(entry.processId, probe.Pid()) << pattern;
    EXPECT_EQ(entry.exeFile, "QzProbe_Muster.bin") << pattern;
    EXPECT_EQ(entry.parentProcessId, getpid()) << pattern;
    EXPECT_EQ(ListProcessIds(pattern), id) << pattern;
  }
  EXPECT_EQ(FindProcess("kein*passendes*programm").threadCount, 0);
  EXPECT_EQ(ListProcessIds("kein*passendes*programm"), "");

  const std::string all = "," + ListProcessIds("") + ",";
  EXPECT_NE(all.find("," + id + ","), std::string::npos);
  EXPECT_NE(all.find("," + std::to_string(getpid()) + ","), std::string::npos);
  EXPECT_EQ(all.find(",,"), std::string::npos);
}

TEST(ProcessPriority, ValuesMapToLevels) {
  const struct {
    int32_t value;
    int16_t level;
  } cases[] = {{8, 2},    {9, 2}, {10, 2},    {11, 2}, {0x20, 2}, {13, 3}, {0x80, 3},
               {0x40, 1}, {4, 1}, {0x100, 4}, {24, 4}, {7, 0},    {12, 0}};
  for (const auto& c : cases) EXPECT_EQ(GetProcessPriority(0, c.value), c.level) << c.value;

  const struct {
    int policy;
    int niceValue;
    int32_t base;
  } bases[] = {{SCHED_OTHER, 0, 8},  {SCHED_OTHER, 4, 8},   {SCHED_OTHER, 10, 4},
               {SCHED_OTHER, 19, 4}, {SCHED_OTHER, -5, 13}, {SCHED_OTHER, -20, 24},
               {SCHED_IDLE, 0, 4},   {SCHED_FIFO, 0, 24},   {SCHED_RR, 5, 24}};
  for (const auto& b : bases) {
    EXPECT_EQ(BasePriorityOf(b.policy, b.niceValue), b.base) << b.policy << " " << b.niceValue;
  }
}

TEST(ProcessPriority, LevelsBecomeNiceValuesOfTheProcess) {
  HeldProbe probe;
  const int start = probe.Nice();
  SetProcessPriority(7, probe.Pid());
  EXPECT_EQ(probe.Nice(), start);
  SetProcessPriority(prioritylevel::kIdle, probe.Pid());
  EXPECT_EQ(probe.Nice(), 19);
  const ProcessEntry entry = FindProcess(std::to_string(probe.Pid()));
  EXPECT_EQ(GetProcessPriority(0, entry.basePriority), prioritylevel::kIdle);
  EXPECT_EQ(GetProcessPriority(probe.Pid(), 0), prioritylevel::kIdle);

  // Raising it again needs the right to.
  SetProcessPriority(prioritylevel::kHigh, probe.Pid());
  EXPECT_EQ(probe.Nice(), geteuid() == 0 ? -10 : 19);
}

// The number of capabilities the process may use, as the kernel reports them.
int PermittedCount() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("CapPrm:")) {
      const uint64_t mask = std::stoull(line.substr(7), nullptr, 16) & ((uint64_t{1} << 41) - 1);
      return std::popcount(mask);
    }
  }
  return 0;
}

TEST(Privileges, TheListHoldsEveryPermittedCapabilitySorted) {
  const std::string list = ListPrivileges();
  int lines = list.empty() ? 0 : 1;
  std::string previous;
  for (size_t start = 0; !list.empty();) {
    const size_t end = list.find("\r\n", start);
    const std::string line = list.substr(start, end - start);
    EXPECT_TRUE(line.starts_with("CAP_")) << line;
    EXPECT_TRUE(line.ends_with(":2") || line.ends_with(":0")) << line;
    EXPECT_LT(previous, line);
    previous = line;
    if (end == std::string::npos) break;
    ++lines;
    start = end + 2;
  }
  EXPECT_EQ(lines, PermittedCount());
}

TEST(Privileges, EnablingAndDisablingReportWhatChanged) {
  EXPECT_EQ(SetPrivilege("SeGibtEsNichtPrivilege", true), 0);
  EXPECT_EQ(GetPrivilegeStatus("SeGibtEsNichtPrivilege"), -1);
  EXPECT_EQ(GetPrivilegeDisplayName("SeGibtEsNichtPrivilege"), "");
  EXPECT_EQ(GetPrivilegeDisplayName("SeShutdownPrivilege"), "Herunterfahren des Systems");
  EXPECT_EQ(GetPrivilegeDisplayName("cap_sys_boot"), "Herunterfahren des Systems");

  if (GetPrivilegeStatus("SeShutdownPrivilege") == -1) {
    EXPECT_EQ(SetPrivilege("SeShutdownPrivilege", true), 0);
    GTEST_SKIP() << "the process may not use CAP_SYS_BOOT";
  }
  const bool wasEnabled = GetPrivilegeStatus("CAP_SYS_BOOT") == kPrivilegeEnabled;
  EXPECT_EQ(SetPrivilege("SeShutdownPrivilege", false), wasEnabled ? 1 : -1);
  EXPECT_EQ(SetPrivilege("seshutdownprivilege", false), -1);
  EXPECT_EQ(GetPrivilegeStatus("CAP_SYS_BOOT"), 0);
  EXPECT_EQ(SetPrivilege("SeShutdownPrivilege", true), 1);
  EXPECT_EQ(SetPrivilege("SeShutdownPrivilege", true), -1);
  EXPECT_EQ(GetPrivilegeStatus("SeShutdownPrivilege"), kPrivilegeEnabled);
  if (!wasEnabled) SetPrivilege("SeShutdownPrivilege", false);
}

TEST(UserAccount, NamesAndLevels) {
  const passwd* own = getpwuid(geteuid());
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(GetLoginName(), Utf8ToAnsi(own->pw_name));
  EXPECT_EQ(GetUserPrivLevel(""), GetUserPrivLevel(GetLoginName()));
  if (geteuid() == 0) {
    EXPECT_EQ(GetUserPrivLevel(""), 2);
  }
  EXPECT_EQ(GetUserPrivLevel("root"), 2);
  if (getpwnam("nobody")) {
    EXPECT_EQ(GetUserPrivLevel("nobody"), 0);
  }
  EXPECT_EQ(GetUserPrivLevel("kein_benutzer_qz"), -1);
}

}  // namespace
}  // namespace qz::test
