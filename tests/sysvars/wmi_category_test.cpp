// The WMI category read through the substitution against the running system:
// the connection made on first use, queries by class name and by text, members
// of result objects, arrays, the property listing, and what fails.
#include "sysvars/system/wmi_category.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "core/substitution/substitution.h"
#include "platform/runtime.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz {
namespace {

class WmiCategory : public ::testing::Test {
 protected:
  WmiCategory() {
    RegisterSysVars();
    RegisterWindowSysVars();
  }

  static std::string Ref(const std::string& reference, bool query = false) {
    return SubstVars("[Qz.WMI." + reference + "]", query);
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

std::string OwnProgramName() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  const std::string full(path, length > 0 ? static_cast<size_t>(length) : 0);
  return full.substr(full.rfind('/') + 1);
}

TEST_F(WmiCategory, TheFirstUseConnectsToThisComputer) {
  EXPECT_EQ(Ref("INITIALISIERT"), "1");
  EXPECT_EQ(Ref("ANZAHL"), "0");
}

TEST_F(WmiCategory, AQueryByClassNameAndByTextFindTheSameProcesses) {
  const int withBlank = std::stoi(Ref("ABFRAGE Win32_Process"));
  const int inBrackets = std::stoi(Ref("ABFRAGE(Win32_Process)"));
  EXPECT_GT(withBlank, 1);
  // Processes may start or end between the two queries.
  EXPECT_NEAR(withBlank, inBrackets, 5);
  EXPECT_EQ(Ref("ANZAHL"), std::to_string(inBrackets));
}

TEST_F(WmiCategory, AWhereClauseFindsTheOwnProcessAndItsMembers) {
  const std::string pid = std::to_string(getpid());
  EXPECT_EQ(Ref("ABFRAGE Select * from Win32_Process where ProcessId = " + pid), "1");
  EXPECT_EQ(Ref("ELEMENT(1)"), OwnProgramName());
  EXPECT_EQ(Ref("ELEMENT(1).ProcessId"), pid);
  EXPECT_EQ(Ref("ELEMENT(1).PARENTPROCESSID"), std::to_string(getppid()));
  EXPECT_EQ(Ref("ELEMENT(1).Name(?)"), "-1");  // not an array
  EXPECT_EQ(Ref("ELEMENT(1).Gibtsnicht"), "");
  EXPECT_EQ(Ref("ELEMENT(2)"), "");
  EXPECT_EQ(Ref("ELEMENT(0)"), "");
  EXPECT_EQ(Ref("ELEMENT(-1)"), "");
  EXPECT_EQ(Ref("ELEMENT(abc)"), "");
  EXPECT_EQ(Ref("ELEMENT(99)"), "");
}

TEST_F(WmiCategory, TheLoopbackAdapterGivesItsAddressArray) {
  ASSERT_EQ(Ref("ABFRAGE Select * from Win32_NetworkAdapterConfiguration where Description = 'lo'"), "1");
  EXPECT_EQ(Ref("ELEMENT(1).IPAddress"), "127.0.0.1");
  EXPECT_EQ(Ref("ELEMENT(1).IPAddress(0)"), "127.0.0.1");
  const int upperBound = std::stoi(Ref("ELEMENT(1).IPAddress(?)"));
  EXPECT_GE(upperBound, 0);
  EXPECT_EQ(Ref("ELEMENT(1).IPAddress(" + std::to_string(upperBound + 1) + ")"), "");
}

TEST_F(WmiCategory, ThePropertyListingNamesTheClassesProperties) {
  EXPECT_EQ(Ref("EIGENSCHAFTEN Win32_BIOS"), "4");
  EXPECT_EQ(Ref("ELEMENT(1)"), "Manufacturer");
  EXPECT_EQ(Ref("ELEMENT(4).Name"), "SerialNumber");
  // An unknown class lists nothing and keeps the connection.
  EXPECT_EQ(Ref("EIGENSCHAFTEN Win32_Gibtsnicht"), "0");
  EXPECT_EQ(Ref("INITIALISIERT"), "1");
  EXPECT_EQ(Ref("KLASSEN"), "7");
  EXPECT_EQ(Ref("ELEMENT(1).KLASSENNAME"), "Win32_BIOS");
  EXPECT_EQ(Ref("ALLEKLASSEN"), "7");
}

TEST_F(WmiCategory, ValuesOfTheFirstInstance) {
  std::ifstream release("/etc/os-release");
  std::string line, pretty;
  while (std::getline(release, line)) {
    if (line.rfind("PRETTY_NAME=", 0) == 0) pretty = line.substr(12);
  }
  if (pretty.size() >= 2 && pretty.front() == '"') pretty = pretty.substr(1, pretty.size() - 2);
  EXPECT_EQ(Ref("WERT(Win32_OperatingSystem.Caption)"), pretty);
  EXPECT_EQ(Ref("WERT(Win32_LogicalDisk.DeviceID)"), "C:");
  EXPECT_EQ(Ref("WERT(Win32_OperatingSystem)"), "");  // no "."
  EXPECT_EQ(Ref("WERT(Win32_Gibtsnicht.Name)"), "");
}

TEST_F(WmiCategory, FailuresReadZeroOrNothing) {
  EXPECT_EQ(Ref("ABFRAGE Select * from"), "0");
  EXPECT_EQ(Ref("ABFRAGE Select * from Win32_Process where (ProcessId = 1"), "0");
  EXPECT_EQ(Ref("ABFRAGE ASSOCIATORS OF {Win32_Process.Handle=1}"), "0");
  EXPECT_EQ(Ref("GIBTSNICHT"), "");
  // A query reads nothing in query mode.
  EXPECT_EQ(Ref("ABFRAGE Win32_Process", true), "");
  // Another computer is never reached: the connection is gone.
  EXPECT_EQ(Ref("COMPUTER fremdrechner"), "0");
  EXPECT_EQ(Ref("INITIALISIERT"), "0");
  EXPECT_EQ(Ref("ABFRAGE Win32_Process"), "0");
  EXPECT_EQ(Ref("COMPUTER \\\\server"), "0");
  EXPECT_EQ(Ref("COMPUTER"), "0");
  EXPECT_EQ(Ref("COMPUTER ."), "1");
  EXPECT_EQ(Ref("INITIALISIERUNG winmgmts:{impersonationLevel=impersonate}!\\\\.\\root\\cimv2"), "1");
  EXPECT_EQ(Ref("INITIALISIERUNG winmgmts:\\\\.\\root\\default"), "0");
}

}  // namespace
}  // namespace qz
