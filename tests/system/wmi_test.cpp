// The management classes against a fixture /proc, /sys and release file, the
// query language as a table of queries over fixture processes, and the monikers
// the connection accepts.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime.h"
#include "platform/text/number.h"
#include "system/wmi/processor_load.h"
#include "system/wmi/wmi.h"
#include "system/wmi/wmi_classes.h"
#include "system/wmi/wql.h"

namespace qz::wmi {
namespace {

class FixtureSystem : public ::testing::Test {
 protected:
  FixtureSystem() {
    roots_.proc = Path("proc");
    roots_.sys = Path("sys");
    roots_.osRelease = Path("etc/os-release");
    Write("etc/os-release", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n");
    Write("proc/meminfo", "MemTotal:       16384000 kB\nMemFree:         1000 kB\nMemAvailable:    8192000 kB\n");
    Write("proc/uptime", "3600.50 7000.00\n");
    Write("proc/sys/kernel/hostname", "werkbank\n");
    Write("proc/sys/kernel/osrelease", "6.1.0-13-amd64\n");
    Write("proc/sys/kernel/version", "#1 SMP PREEMPT_DYNAMIC Debian 6.1.55-1\n");
    std::string cpuinfo;
    for (int logical = 0; logical < 4; ++logical) {
      cpuinfo += "processor\t: " + std::to_string(logical) +
                 "\nvendor_id\t: GenuineIntel\nmodel name\t: Test CPU @ 2.10GHz\n"
                 "cpu MHz\t\t: 2095.6\nphysical id\t: " + std::to_string(logical / 2) +
                 "\ncpu cores\t: 2\n\n";
    }
    Write("proc/cpuinfo", cpuinfo);
    Write("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "3500000\n");
    Write("sys/class/dmi/id/bios_vendor", "SeaBIOS\n");
    Write("sys/class/dmi/id/bios_version", "1.16.2\n");
    Write("sys/class/dmi/id/bios_date", "04/01/2014\n");
    Write("sys/class/dmi/id/sys_vendor", "QEMU\n");
    // Two processes; the name "(a b) c" holds blanks and parentheses.
    using namespace std::string_literals;
    Process(1, "init", "S 0 1 1 0 -1 0 0 0 0 0 10 5 0 0 20 0 1 0 100 1000 50", "/sbin/init\0splash\0"s);
    Process(42, "a b) c", "R 1 42 42 0 -1 0 0 0 0 0 1 1 0 0 20 -10 3 0 250 2000 7", "");
    Write("proc/7/comm", "vanished\n");  // no stat: ended while listed
  }

  std::string Path(const std::string& relative) const { return folder_.filePath(QString::fromStdString(relative)).toStdString(); }
  void Write(const std::string& relative, const std::string& text) {
    const std::string path = Path(relative);
    QDir().mkpath(QString::fromStdString(path.substr(0, path.rfind('/'))));
    std::ofstream(path, std::ios::binary) << text;
  }
  // A process as /proc shows it: the name in parentheses, then the fields from
  // the third on.
  void Process(int pid, const std::string& name, const std::string& fields, const std::string& commandLine) {
    const std::string folder = "proc/" + std::to_string(pid) + "/";
    Write(folder + "stat", std::to_string(pid) + " (" + name + ") " + fields + " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
    Write(folder + "cmdline", commandLine);
    Write(folder + "comm", name + "\n");
  }
  static std::string TextOfProperty(const Object& object, const char* name) {
    const Value* value = object.Find(name);
    return value ? TextOf(*value) : "<none>";
  }

  QTemporaryDir folder_;
  Roots roots_;
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

TEST_F(FixtureSystem, TheMachineClassesReadTheFixture) {
  SetDefaultLocale(QLocale::c());
  const Object os = OperatingSystems(roots_).at(0);
  EXPECT_EQ(TextOfProperty(os, "Caption"), "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(TextOfProperty(os, "version"), "6.1.0-13-amd64");
  EXPECT_EQ(TextOfProperty(os, "CSName"), "werkbank");
  EXPECT_EQ(TextOfProperty(os, "TotalVisibleMemorySize"), "16384000");
  EXPECT_EQ(TextOfProperty(os, "FreePhysicalMemory"), "8192000");
  EXPECT_EQ(TextOfProperty(os, "NumberOfProcesses"), "3");
  EXPECT_EQ(TextOfProperty(os, "LastBootUpTime").size(), 25u);

  const Object computer = ComputerSystems(roots_).at(0);
  EXPECT_EQ(TextOfProperty(computer, "TotalPhysicalMemory"), "16777216000");
  EXPECT_EQ(TextOfProperty(computer, "NumberOfProcessors"), "2");
  EXPECT_EQ(TextOfProperty(computer, "NumberOfLogicalProcessors"), "4");
  EXPECT_EQ(TextOfProperty(computer, "Manufacturer"), "QEMU");
  EXPECT_EQ(TextOfProperty(computer, "Model"), "");  // unreadable: missing

  const std::vector<Object> cpus = Processors(roots_);
  ASSERT_EQ(cpus.size(), 2u);
  EXPECT_EQ(TextOfProperty(cpus[1], "DeviceID"), "CPU1");
  EXPECT_EQ(TextOfProperty(cpus[0], "Name"), "Test CPU @ 2.10GHz");
  EXPECT_EQ(TextOfProperty(cpus[0], "CurrentClockSpeed"), "2096");
  EXPECT_EQ(TextOfProperty(cpus[0], "MaxClockSpeed"), "3500");
  EXPECT_EQ(TextOfProperty(cpus[0], "NumberOfCores"), "2");
  EXPECT_EQ(TextOfProperty(cpus[0], "NumberOfLogicalProcessors"), "2");

  const Object bios = Bioses(roots_).at(0);
  EXPECT_EQ(TextOfProperty(bios, "Manufacturer"), "SeaBIOS");
  EXPECT_EQ(TextOfProperty(bios, "ReleaseDate"), "20140401000000.000000+000");
  EXPECT_EQ(TextOfProperty(bios, "SerialNumber"), "");  // unreadable without root
}

// The load between two readings of the time counters: busy time (all but idle
// and iowait) over the whole, of the machine or of named processors.
TEST(ProcessorLoad, IsTheBusyShareOfTheTimeBetweenTwoReadings) {
  const StatSpan span{
      "cpu  100 0 100 700 100 0 0 0 50 0\ncpu0 50 0 50 350 50 0 0 0 0 0\n"
      "cpu1 50 0 50 350 50 0 0 0 0 0\nintr 5 6\n",
      "cpu  400 0 200 1100 300 0 0 0 90 0\ncpu0 350 0 150 350 50 0 0 0 0 0\n"
      "cpu1 50 0 50 750 250 0 0 0 0 0\nintr 9 9\n"};
  struct Case {
    std::vector<int64_t> processors;
    std::optional<int64_t> percent;
  };
  const Case cases[] = {
      {{}, 40},       // 400 busy of 1000
      {{0}, 100},     // 400 busy of 400
      {{1}, 0},       // 0 busy of 600
      {{0, 1}, 40},   // the two together
      {{2}, std::nullopt},  // no such processor
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadPercent(span, c.processors), c.percent) << c.processors.size();
  }
  EXPECT_EQ(LoadPercent({span.before, span.before}, {}), std::nullopt);  // no time passed
  EXPECT_EQ(LoadPercent({"", span.after}, {}), std::nullopt);
  EXPECT_EQ(LoadPercent({"cpu  x y\n", "cpu  1 2 z\n"}, {}), std::nullopt);
}

// Each processor counts its own logical processors. The first query measures a
// second of its own; one right after it gives that second again, however the
// counters moved meanwhile.
TEST_F(FixtureSystem, TheProcessorLoadIsMeasuredOverASecondAndKeptForTheNextQuery) {
  const auto counters = [](const char* cpu0, const char* cpu1, const char* cpu2, const char* cpu3) {
    return std::string("cpu  0 0 0 0 0 0 0 0 0 0\ncpu0 ") + cpu0 + "\ncpu1 " + cpu1 + "\ncpu2 " +
           cpu2 + "\ncpu3 " + cpu3 + "\n";
  };
  const char* start = "100 0 0 100 0 0 0 0 0 0";
  Write("proc/stat", counters(start, start, start, start));
  std::thread later([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // 100 % and 0 % on the first processor's two, 25 % on the second's.
    Write("proc/stat", counters("200 0 0 100 0 0 0 0 0 0", "100 0 0 200 0 0 0 0 0 0",
                                "125 0 0 175 0 0 0 0 0 0", "125 0 0 175 0 0 0 0 0 0"));
  });
  const std::vector<Object> first = Processors(roots_);
  later.join();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(TextOfProperty(first[0], "LoadPercentage"), "50");
  EXPECT_EQ(TextOfProperty(first[1], "LoadPercentage"), "25");
  const char* idle = "200 0 0 900 0 0 0 0 0 0";
  Write("proc/stat", counters(idle, idle, idle, idle));
  const std::vector<Object> again = Processors(roots_);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(TextOfProperty(again[0], "LoadPercentage"), "50");
  EXPECT_EQ(TextOfProperty(again[1], "LoadPercentage"), "25");
}

TEST_F(FixtureSystem, AProcessorWithoutTimeCountersHasNoLoad) {
  const std::vector<Object> cpus = Processors(roots_);
  ASSERT_EQ(cpus.size(), 2u);
  EXPECT_EQ(TextOfProperty(cpus[0], "LoadPercentage"), "");
}

TEST_F(FixtureSystem, ProcessesAreReadInIdOrderAndVanishedOnesSkipped) {
  const std::vector<Object> processes = Processes(roots_);
  ASSERT_EQ(processes.size(), 2u);
  EXPECT_EQ(TextOfProperty(processes[0], "ProcessId"), "1");
  EXPECT_EQ(TextOfProperty(processes[0], "Name"), "init");  // from the command line
  EXPECT_EQ(TextOfProperty(processes[0], "CommandLine"), "/sbin/init splash");
  EXPECT_EQ(TextOfProperty(processes[0], "ThreadCount"), "1");
  EXPECT_EQ(TextOfProperty(processes[1], "Name"), "a b) c");  // from comm
  EXPECT_EQ(TextOfProperty(processes[1], "ParentProcessId"), "1");
  EXPECT_EQ(TextOfProperty(processes[1], "ThreadCount"), "3");
  EXPECT_EQ(TextOfProperty(processes[1], "Priority"), "13");  // nice -10: high
  EXPECT_EQ(TextOfProperty(processes[1], "ExecutablePath"), "");
}

TEST_F(FixtureSystem, QueriesSelectByTheirConditions) {
  clWMI wmi(roots_);
  ASSERT_TRUE(wmi.Initialized());
  const struct {
    const char* query;
    int32_t count;
  } cases[] = {
      {"Win32_Process", 2},
      {"select * from WIN32_PROCESS", 2},
      {"Select Name from Win32_Process where ProcessId = 42", 1},
      {"Select * from Win32_Process where ProcessId <> 42", 1},
      {"Select * from Win32_Process where 42 > ProcessId", 1},
      {"Select * from Win32_Process where ProcessId >= 1 and ThreadCount <= 3", 2},
      {"Select * from Win32_Process where Name = 'INIT'", 1},
      {"Select * from Win32_Process where Name like 'a%c'", 1},
      {"Select * from Win32_Process where Name like '_nit'", 1},
      {"Select * from Win32_Process where Name like '[hi]nit'", 1},
      {"Select * from Win32_Process where Name like '[^i]%'", 1},
      {"Select * from Win32_Process where ExecutablePath is null", 2},
      {"Select * from Win32_Process where CommandLine is not null", 1},
      {"Select * from Win32_Process where not (ProcessId = 1 or ProcessId = 42)", 0},
      {"Select * from Win32_Process where (ProcessId = 1) or (Name = \"a b) c\")", 2},
      // Not queries: 0 results.
      {"Select * from", 0},
      {"Select * from Win32_Gibtsnicht", 0},
      {"Select Gibtsnicht from Win32_Process", 0},
      {"Select * from Win32_Process where Gibtsnicht = 1", 0},
      {"Select * from Win32_Process where Name = 'offen", 0},
      {"Select * from Win32_Process where (ProcessId = 1", 0},
      {"Select * from Win32_Process where Name like '[abc'", 0},
      {"ASSOCIATORS OF {Win32_Process.Handle=1}", 0},
      {"SELECT * FROM __InstanceCreationEvent WITHIN 1", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(wmi.DoSelect(c.query), c.count) << c.query;
}

TEST_F(FixtureSystem, LongAndDeepConditionsNeitherCrashNorRecurseWithoutEnd) {
  clWMI wmi(roots_);
  std::string thousand = "Select * from Win32_Process where ProcessId = 1";
  for (int i = 0; i < 1000; ++i) thousand += " or ProcessId = " + std::to_string(1000 + i);
  EXPECT_EQ(wmi.DoSelect(thousand), 1);
  std::string deep = "Select * from Win32_Process where " + std::string(5000, '(') + "ProcessId = 1" + std::string(5000, ')');
  EXPECT_EQ(wmi.DoSelect(deep), 0);  // beyond the nesting limit: not a query
  std::string nots = "Select * from Win32_Process where " + std::string(20, ' ');
  for (int i = 0; i < 10; ++i) nots += "not not ";
  EXPECT_EQ(wmi.DoSelect(nots + "ProcessId = 42"), 1);
  EXPECT_EQ(wmi.DoSelect("Select * from Win32_Process where Name = '" + std::string(100000, 'x') + "'"), 0);
}

TEST_F(FixtureSystem, OnlyThisComputerAndItsNamespaceConnect) {
  clWMI wmi(roots_);
  const struct {
    const char* moniker;
    bool connects;
  } cases[] = {
      {"winmgmts:", true},
      {"WinMgmts:\\\\.\\root\\cimv2", true},
      {"winmgmts://localhost/root/cimv2", true},
      {"winmgmts:\\\\WERKBANK\\root\\cimv2", true},
      {"winmgmts:{impersonationLevel=impersonate}!\\\\.\\root\\cimv2", true},
      {"winmgmts:\\\\.\\root\\cimv2:Win32_Process", true},
      {"winmgmts:\\\\.\\root\\cimv2:Win32_Gibtsnicht", false},
      {"winmgmts:\\\\fremdrechner\\root\\cimv2", false},
      {"winmgmts:\\\\.\\root\\default", false},
      {"winmgmts:{offen", false},
      {"", false},
      {"LDAP://server", false},
  };
  for (const auto& c : cases) EXPECT_EQ(wmi.InitWMIObject(c.moniker), c.connects) << c.moniker;
}

TEST(WqlLike, MatchesAsTheQueryLanguageDoes) {
  const struct {
    const char* text;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"quazor", "qua%", true}, {"quazor", "%ZOR", true}, {"quazor", "q_azor", true},
      {"quazor", "q_zor", false}, {"quazor", "%", true}, {"", "%", true},
      {"", "_", false}, {"abc", "[a-c]bc", true}, {"dbc", "[a-c]bc", false},
      {"dbc", "[^a-c]bc", true}, {"a%b", "a%b", true}, {"abc", "[abc", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LikeText(c.text, c.pattern), c.matches) << c.text << " " << c.pattern;
}

}  // namespace
}  // namespace qz::wmi
