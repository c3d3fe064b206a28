// The SYSTEM keys of the machine and the emulated Windows, read through the
// substitution, and the SYSTEM writer's keys that act on the machine, written
// as a script writes them; the log entries go to a fake log file.
#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/category_fixture.h"
#include "support/temp_home.h"
#include "support/temp_tree.h"
#include "system/identity/memory_status.h"

namespace qz::test {
namespace {

using SystemKeys = CategoryTest;

std::string ProcFigure(const char* name) {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    if (line.rfind(std::string(name) + ":", 0) != 0) continue;
    std::istringstream fields(line.substr(line.find(':') + 1));
    unsigned long long kb = 0;
    fields >> kb;
    return std::to_string(kb * 1024);
  }
  return "?";
}

TEST_F(SystemKeys, TheDefaultRecordDescribesWindows7Professional) {
  unsetenv("QUAZOR_WINVER");
  utsname system{};
  ASSERT_EQ(uname(&system), 0);
  const bool is64 = std::string(system.machine).find("64") != std::string::npos;
  ExpectReads({
      {"[Qz.SYSTEM.WINDOWS.NAME]", is64 ? "Windows 7 64 Bit" : "Windows 7"},
      {"[Qz.SYSTEM.WINDOWS.VERSION]", "6.1"},
      {"[Qz.SYSTEM.WINDOWS.EDITION]", "Professional"},
      {"[Qz.SYSTEM.WINDOWS.EDITIONNUMMER]", "2"},
      {"[Qz.SYSTEM.WINDOWS.BUILD]", "7601"},
      {"[Qz.SYSTEM.WINDOWS.SERVICEPACK]", "Service Pack 1"},
      {"[Qz.SYSTEM.WINDOWS.SERVICEPACKVERSION]", "1.0"},
      {"<[Qz.SYSTEM.WINDOWS.DOTNETVERSION]>", "<>"},
      {"<[Qz.SYSTEM.WINDOWS.DOTNETPFAD]>", "<>"},
  });
  EnvScope server("QUAZOR_WINVER", "6.1.7601;7");
  ExpectReads({{"[Qz.SYSTEM.WINDOWS.NAME]",
                is64 ? "Windows Server 2008 R2 64 Bit" : "Windows Server 2008 R2"},
               {"[Qz.SYSTEM.WINDOWS.EDITION]", "Server"}});
}

TEST_F(SystemKeys, FrameworkFoldersAreCountedAndSorted) {
  TempHome home;
  const std::string frameworks = home.Path("Microsoft.NET/Framework/");
  for (const char* folder : {"v4.0.30319", "v2.0.50727", "v1.1.4322", "Kein", "vX"}) {
    ASSERT_TRUE(std::filesystem::create_directories(frameworks + folder)) << folder;
  }
  ExpectReads({
      {"[Qz.SYSTEM.WINDOWS.DOTNETVERSIONEN]", "3"},
      {"[Qz.SYSTEM.WINDOWS.DOTNETVERSION(1)]", "v1.1.4322"},
      {"[Qz.SYSTEM.WINDOWS.DOTNETVERSION 3]", "v4.0.30319"},
      {"<[Qz.SYSTEM.WINDOWS.DOTNETVERSION(0)]>", "<>"},
      {"<[Qz.SYSTEM.WINDOWS.DOTNETVERSION(4)]>", "<>"},
  });
}

TEST_F(SystemKeys, MemoryFiguresAreThoseOfProcMeminfo) {
  ExpectReads({{"[Qz.SYSTEM.SPEICHER]", ProcFigure("MemTotal")}});
  const MemoryStatus status = ReadMemoryStatus();
  EXPECT_EQ(Read("[Qz.SYSTEM.ZUGESICHERTERSPEICHER]"), std::to_string(status.totalPageFile));
  EXPECT_EQ(Read("[Qz.SYSTEM.VIRTUELLERSPEICHER]"), std::to_string(status.totalVirtual));
  for (const char* key : {"SPEICHERFREI", "VIRTUELLERSPEICHERFREI", "ZUGESICHERTERSPEICHERFREI"}) {
    const std::string value = Read(std::string("[Qz.SYSTEM.") + key + "]");
    EXPECT_FALSE(value.empty()) << key;
    EXPECT_EQ(value.find_first_not_of("0123456789"), std::string::npos) << key << ": " << value;
  }
  EXPECT_EQ(Read("[Qz.SYSTEM.PROZESSOREN]"), std::to_string(sysconf(_SC_NPROCESSORS_ONLN)));
}

TEST_F(SystemKeys, EnvironmentVariablesByExactNameThenAnyCase) {
  EnvScope lower("qz_probe", "klein");
  EnvScope upper("QZ_PROBE", "gross");
  EnvScope mixed("Qz_Nur_Gemischt", "gemischt");
  EnvScope bytes("QZ_BYTES", "\xC3\xA4\xFF");
  ExpectReads({
      {"[Qz.SYSTEM.UMGEBUNGSVARIABLE qz_probe]", "klein"},
      {"[Qz.SYSTEM.UMGEBUNGSVARIABLE(QZ_PROBE)]", "gross"},
      {"[Qz.SYSTEM.UMGEBUNGSVARIABLE(QZ_NUR_GEMISCHT)]", "gemischt"},
      {"[Qz.SYSTEM.UMGEBUNGSVARIABLE qz_nur_gemischt]", "gemischt"},
      {"[Qz.SYSTEM.UMGEBUNGSVARIABLE(PATH)]", Read("[Qz.SYSTEM.UMGEBUNGSVARIABLE PATH]")},
      {"<[Qz.SYSTEM.UMGEBUNGSVARIABLE QZ_GIBT_ES_NICHT]>", "<>"},
  });
  EXPECT_FALSE(Read("[Qz.SYSTEM.UMGEBUNGSVARIABLE PATH]").empty());
  // Non-UTF-8 bytes do not break the value: the valid part is kept.
  EXPECT_EQ(Read("[Qz.SYSTEM.UMGEBUNGSVARIABLE QZ_BYTES]").substr(0, 1), "\xE4");
}

TEST_F(SystemKeys, ComputerLocaleAndProcessor) {
  std::array<char, 256> host{};
  ASSERT_EQ(gethostname(host.data(), host.size() - 1), 0);
  const std::string name(host.data());
  utsname system{};
  ASSERT_EQ(uname(&system), 0);
  const std::string machine = system.machine;
  const bool x86 = machine == "x86_64" || machine == "i686" || machine == "i386";
  ExpectReads({
      {"[Qz.SYSTEM.COMPUTERNAME]", name.substr(0, name.find('.'))},
      {"[Qz.SYSTEM.SPRACHEINSTELLUNG 14]", ","},
      {"[Qz.SYSTEM.SPRACHEINSTELLUNG 14;1033]", "."},
      {"[Qz.SYSTEM.SPRACHEINSTELLUNG 6;1031]", "Deutschland"},
      {"<[Qz.SYSTEM.SPRACHEINSTELLUNG 14;1036]>", "<>"},
      {"[Qz.SYSTEM.PROZESSOR]", x86 ? "586" : "0"},
      {"[Qz.SYSTEM.FARBE 5]", Read("[Qz.SYSTEM.FARBE 2+3]")},
  });
}

TEST_F(SystemKeys, ArgumentsAKeyCannotUseGiveNoResult) {
  ExpectReads({
      {"<[Qz.SYSTEM.TASTENSTATUS 256]>", "<>"},
      {"<[Qz.SYSTEM.TASTENSTATUS -1]>", "<>"},
      // A text that is no expression counts as 0, as everywhere: key 0 is never down.
      {"[Qz.SYSTEM.TASTE abc]", "0"},
      {"[Qz.SYSTEM.METRIK 99999]", "0"},
      {"[Qz.SYSTEM.TASTENSTATUS 65]", "0"},
      {"[Qz.SYSTEM.TASTE 65]", "0"},
      {"[Qz.SYSTEM.TASTE]", "0"},
      {"[Qz.SYSTEM.TASTEASCII 65]", "65"},
      {"[Qz.SYSTEM.TASTEASCII 98]", "50"},
      {"[Qz.SYSTEM.TASTEASCII 190]", "46"},
      {"[Qz.SYSTEM.TASTEASCII 112]", "0"},
      {"[Qz.SYSTEM.VISTA.AEROAKTIV]", "0"},
  });
}

TEST_F(SystemKeys, NoStandbyReadsBackTheAbsoluteValueWritten) {
  const struct {
    std::string value;
    std::string reads;
  } cases[] = {{"3", "3"}, {"-3", "3"},    {"1+1", "2"},
               {"0", "0"}, {"70000", "0"}, {"-32768", "32768"}};
  for (const auto& c : cases) {
    Write("SYSTEM.KEINSTANDBY", "0");
    Write("SYSTEM.KEINSTANDBY", c.value);
    EXPECT_EQ(Read("[Qz.SYSTEM.KEINSTANDBY]"), c.reads) << c.value;
  }
  Write("SYSTEM.VISTA.AEROAKTIV", "1");
  EXPECT_EQ(Read("[Qz.SYSTEM.VISTA.AEROAKTIV]"), "0");
}

TEST_F(SystemKeys, LogEntriesTakeTheirKindFromTheLeadingNumber) {
  TempTree tree;
  const std::string log = tree.Path("ereignisse.log");
  EnvScope sink("QUAZOR_EVENT_LOG", log);
  for (const char* value : {"2;Disk voll", "Start", "1", "1;Achtung", "Hallo;Welt",
                            "3 Dateien kopiert", "7;Sieben", "Zeile\r\nzwei", "\xC4nderung"}) {
    Write("SYSTEM.LOGEINTRAG", value);
  }
  std::ifstream file(log);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(),
            "error\tDisk voll\n"
            "information\tStart\n"
            "warning\t\n"
            "warning\tAchtung\n"
            "information\tHallo;Welt\n"
            "information\t3 Dateien kopiert\n"
            "information\tSieben\n"
            "information\tZeile\\r\\nzwei\n"
            "information\t\xC3\x84nderung\n");
}

}  // namespace
}  // namespace qz::test
