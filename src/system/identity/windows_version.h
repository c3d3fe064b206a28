#pragma once
// What kind of Windows the program reports. Linux has no such thing, so the
// run time describes an emulated Windows: by default 7 SP1 (NT 6.1, build 7601,
// a workstation whose product information says 48, Professional). The
// environment setting QUAZOR_WINVER="major.minor.build[;product type]" sets
// another; a setting that does not read that way leaves the default. A product
// type that names a server edition makes the system a server.
#include <cstdint>
#include <string>

namespace qz {

struct WinVersionRecord {
  uint32_t major = 6;
  uint32_t minor = 1;
  uint32_t build = 7601;
  uint32_t platform = 2;  // 0 Win32s, 1 the 95 family, 2 NT
  std::string servicePack = "Service Pack 1";
  uint16_t servicePackMajor = 1;
  uint16_t servicePackMinor = 0;
  uint16_t suiteMask = 0x100;
  uint8_t productType = 1;    // 1 workstation, 2 domain controller, 3 server
  uint32_t productInfo = 48;  // what the product-information query answers on 6.x
};

// The record QUAZOR_WINVER describes, or the default record.
WinVersionRecord EmulatedWinVersion();
// The record a QUAZOR_WINVER text describes; the default one for a text that
// does not read as "major.minor.build[;product type]".
WinVersionRecord ParseWinVersion(const std::string& text);

struct WindowsName {
  std::string edition;
  std::string version;  // major "." minor
  int32_t build = 0;
  std::string name;  // "Windows 7 64 Bit"
  int32_t code = 0;  // the edition code
};

// The name, edition and version of a record; is64: the machine is a 64-bit one.
WindowsName GetWindowsName(const WinVersionRecord& record, bool is64);
// The same for the emulated record on this machine.
WindowsName GetWindowsName();
// True when this machine's kernel is a 64-bit one.
bool MachineIs64Bit();

// major + "." + minor read as a number (a minor 10 therefore reads as .1).
float GetWinVersionNumber();
// Every emulated system is of the NT family.
bool IsWinNT();
// "major.minor" of the service pack; text: its name.
std::string GetServicePackInfo(std::string& text);

// No .NET runtime exists here: both are empty.
std::string GetDotNetVersion();
std::string GetDotNetFolder();

}  // namespace qz
