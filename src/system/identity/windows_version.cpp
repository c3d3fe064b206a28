#include "system/identity/windows_version.h"

#include <sys/utsname.h>

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/text/number.h"

namespace qz {
namespace {

constexpr uint8_t kWorkstation = 1;
constexpr uint8_t kServer = 3;

// Reads a whole decimal number that fills the text; nothing otherwise.
std::optional<uint32_t> WholeDecimal(std::string_view text) {
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  return value;
}

// The edition text of a product-information number; "" when it names none.
std::string_view ProductEdition(uint32_t product) {
  switch (product) {
    case 1:
    case 28:
      return "Ultimate";
    case 2:
    case 5:
      return "Home Basic";
    case 3:
    case 26:
      return "Home Premium";
    case 4:
    case 27:
      return "Enterprise";
    case 6:
    case 16:
      return "Business";
    case 7:
      return "Server";
    case 8:
    case 12:
      return "DataCenter";
    case 9:
    case 25:
      return "Small Business Server";
    case 10:
    case 14:
    case 15:
      return "Enterprise Server";
    case 11:
      return "Starter";
    case 17:
      return "Web Server";
    case 19:
      return "Home Server";
    default:
      return {};
  }
}

bool ServerProduct(uint32_t product) {
  switch (product) {
    case 7:
    case 8:
    case 9:
    case 10:
    case 12:
    case 14:
    case 15:
    case 17:
    case 19:
    case 25:
      return true;
    default:
      return false;
  }
}

std::string NtName(const WinVersionRecord& r) {
  switch (r.major) {
    case 0:
    case 1:
    case 2:
      return "9x";
    case 3:
      return "NT 3x";
    case 4:
      return "NT 4x";
    case 5:
      if (r.minor == 0) return "2000";
      if (r.minor == 1) return "XP";
      if (r.minor == 2) return "2003";
      return {};
    case 6:
      if (r.productType == kWorkstation) return r.minor == 0 ? "Vista" : "7";
      return r.minor == 1 ? "Server 2008 R2" : "Server 2008";
    default:
      return std::to_string(r.major);
  }
}

std::string PlatformName(const WinVersionRecord& r) {
  switch (r.platform) {
    case 0:
      return "32s";
    case 1:
      if (r.minor == 0) return "95";
      if (r.minor == 10) return "98";
      if (r.minor == 90) return "ME";
      return {};
    case 2:
      return NtName(r);
    default:
      return {};
  }
}

// The edition a record's product type and suite mask give when the product
// information named none. No emulated system is a starter, media-center or
// tablet system, so a workstation is Professional or Home.
void EditionBySuite(const WinVersionRecord& r, WindowsName& out) {
  if (r.productType == kWorkstation) {
    const bool home = (r.suiteMask & 0x200) != 0;
    out.edition = home ? "Home" : "Professional";
    out.code = home ? 1 : 2;
    return;
  }
  const struct {
    uint16_t bits;
    const char* edition;
    int32_t code;
  } bySuite[] = {{0x8000, "HomeServer", 9}, {2, "Enterprise", 4},
                 {0x80, "DataCenter", 128}, {0x400, "WebServer", 6},
                 {4, "BackOffice", 6},      {0x21, "SmallBusinessServer", 10}};
  for (const auto& s : bySuite) {
    if ((r.suiteMask & s.bits) != 0) {
      out.edition = s.edition;
      out.code = s.code;
      return;
    }
  }
  out.edition = "Server";
  out.code = 0;
}

}  // namespace

WinVersionRecord ParseWinVersion(const std::string& text) {
  const WinVersionRecord fallback;
  const std::string_view all = text;
  const size_t semicolon = all.find(';');
  const std::string_view version = all.substr(0, semicolon);
  const size_t dot1 = version.find('.');
  const size_t dot2 = dot1 == std::string_view::npos ? dot1 : version.find('.', dot1 + 1);
  if (dot2 == std::string_view::npos) return fallback;
  const auto major = WholeDecimal(version.substr(0, dot1));
  const auto minor = WholeDecimal(version.substr(dot1 + 1, dot2 - dot1 - 1));
  const auto build = WholeDecimal(version.substr(dot2 + 1));
  if (!major || !minor || !build || *major > 255 || *minor > 255) return fallback;
  WinVersionRecord record = fallback;
  record.major = *major;
  record.minor = *minor;
  record.build = *build;
  if (semicolon != std::string_view::npos) {
    const auto product = WholeDecimal(all.substr(semicolon + 1));
    if (!product) return fallback;
    record.productInfo = *product;
    record.productType = ServerProduct(*product) ? kServer : kWorkstation;
  }
  return record;
}

WinVersionRecord EmulatedWinVersion() {
  const char* setting = std::getenv("QUAZOR_WINVER");
  return setting ? ParseWinVersion(setting) : WinVersionRecord{};
}

WindowsName GetWindowsName(const WinVersionRecord& r, bool is64) {
  WindowsName out;
  out.name = PlatformName(r);
  if (r.platform == 2 && r.major == 6) {
    if (is64) out.name += " 64 Bit";
    out.code = static_cast<int32_t>(r.productInfo);
    out.edition = ProductEdition(r.productInfo);
  }
  out.name = "Windows " + out.name;
  if (out.edition.empty()) EditionBySuite(r, out);
  out.build = static_cast<int32_t>(r.build);
  out.version = std::to_string(r.major) + "." + std::to_string(r.minor);
  return out;
}

bool MachineIs64Bit() {
  utsname system{};
  if (uname(&system) != 0) return false;
  return std::string_view(system.machine).find("64") != std::string_view::npos;
}

WindowsName GetWindowsName() { return GetWindowsName(EmulatedWinVersion(), MachineIs64Bit()); }

float GetWinVersionNumber() {
  const WinVersionRecord r = EmulatedWinVersion();
  return static_cast<float>(StrToNumber(std::to_string(r.major) + "." + std::to_string(r.minor)));
}

bool IsWinNT() { return true; }

std::string GetServicePackInfo(std::string& text) {
  const WinVersionRecord r = EmulatedWinVersion();
  text = r.servicePack;
  return std::to_string(r.servicePackMajor) + "." + std::to_string(r.servicePackMinor);
}

std::string GetDotNetVersion() { return {}; }
std::string GetDotNetFolder() { return {}; }

}  // namespace qz
