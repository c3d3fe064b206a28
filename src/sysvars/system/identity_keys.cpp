#include "sysvars/system/identity_keys.h"

#include <unistd.h>

#include <QDir>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <vector>

#include "core/expressions/whole_numbers.h"
#include "core/state/sys_state.h"
#include "core/support/shared_helpers.h"
#include "display/x11/system_input.h"
#include "model/text/splitters.h"
#include "pictures/drawing/themed_drawing.h"
#include "platform/files/paths.h"
#include "platform/keyboard.h"
#include "platform/system_colors.h"
#include "platform/text/text.h"
#include "services/system_service.h"
#include "system/identity/locale_info.h"
#include "system/identity/memory_status.h"
#include "system/identity/windows_version.h"
#include "sysvars/system/system_metrics.h"
#include "windows/service/service_window.h"

extern char** environ;

namespace qz {
namespace {

using IdentityAnswer = std::string (*)(const std::string& argument);

struct IdentityEntry {
  std::string_view key;
  IdentityAnswer answer;
};

template <class Number>
std::string Figure(Number value) {
  return std::to_string(value);
}

std::string ComputerName(const std::string&) {
  std::array<char, 256> name{};
  if (gethostname(name.data(), name.size() - 1) != 0) return {};
  const std::string_view host(name.data());
  return Utf8ToAnsi(host.substr(0, host.find('.')));
}

std::string LocaleInformation(const std::string& argument) {
  std::string type;
  std::string locale;
  std::string part3 = "~~";
  std::string part4;
  SplitParams(argument, type, locale, part3, part4, true);
  const int32_t lcid =
      TrimBlanks(locale).empty() ? GetUserDefaultLCID() : static_cast<int16_t>(ExprInt32(locale));
  return GetLocaleInfo(lcid, ExprInt32(type)).value_or(std::string());
}

// The framework folders "v?.*" inside <Windows folder>/Microsoft.NET/Framework,
// sorted by their bytes.
std::vector<std::string> DotNetFolders() {
  const QDir frameworks(QString::fromUtf8(WindowsFolder() + "Microsoft.NET/Framework"));
  std::vector<std::string> names;
  if (WindowsFolder().empty() || !frameworks.exists()) return names;
  for (const QString& name : frameworks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const std::string ansi = QStringToAnsi(name);
    if (LikeMatch(ansi, "v?.*")) names.push_back(ansi);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string DotNetVersion(const std::string& argument) {
  if (argument.empty()) return GetDotNetVersion();
  const std::vector<std::string> names = DotNetFolders();
  const int32_t n = ExprInt32(argument);
  if (n < 1 || static_cast<size_t>(n) > names.size()) return {};
  return names[static_cast<size_t>(n) - 1];
}

std::string ProcessorValue(const char* valueName) {
  int32_t root = regroot::kLocalMachine;
  return System().ReadRegValue(root, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0",
                               valueName);
}

// The value of an environment variable: its exact name first, then the first
// whose name matches without regard to case. UTF-8 outside, Windows-1252 inside.
std::string EnvironmentValue(const std::string& argument) {
  const std::string name = AnsiToUtf8(argument);
  if (name.empty()) return {};
  if (const char* exact = std::getenv(name.c_str())) return Utf8ToAnsi(exact);
  const std::string upper = UpperAnsi(argument);
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view text(*entry);
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    if (UpperAnsi(Utf8ToAnsi(text.substr(0, equals))) == upper) {
      return Utf8ToAnsi(text.substr(equals + 1));
    }
  }
  return {};
}

constexpr int kKeyDownValue = -32768;

// The byte of the keyboard state: 128 while the key is down, 1 while its lock is on.
std::string KeyStateByte(const std::string& argument) {
  const int32_t key = ExprInt32(argument);
  if (key < 0 || key > 255) return {};
  const int value = (IsKeyDown(key) ? 128 : 0) + (X11LockOn(key).value_or(false) ? 1 : 0);
  return Figure(value);
}

std::string KeyState(const std::string& argument) {
  if (argument.empty()) {
    int16_t modifiers = 0;
    return Figure(ScanKeys(modifiers));
  }
  const int32_t key = ExprInt32(argument);
  const bool pressed = WasKeyPressed(key);
  return Figure((IsKeyDown(key) ? kKeyDownValue : 0) + (pressed ? 1 : 0));
}

// The character a key types without modifiers, as the keyboard's US layout has
// it; 0 for a key that types none.
int KeyCharacter(int32_t key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return key;
  if (key >= 96 && key <= 105) return '0' + (key - 96);
  switch (key) {
    case 8:
    case 9:
    case 13:
    case 27:
    case 32:
      return key;
    case 106:
      return '*';
    case 107:
      return '+';
    case 109:
      return '-';
    case 110:
      return '.';
    case 111:
      return '/';
    case 186:
      return ';';
    case 187:
      return '=';
    case 188:
      return ',';
    case 189:
      return '-';
    case 190:
      return '.';
    case 191:
      return '/';
    case 192:
      return '`';
    case 219:
      return '[';
    case 220:
      return '\\';
    case 221:
      return ']';
    case 222:
      return '\'';
    default:
      return 0;
  }
}

std::string KeyAscii(const std::string& argument) {
  int32_t key = 0;
  if (argument.empty()) {
    int16_t modifiers = 0;
    key = ScanKeys(modifiers);
  } else {
    key = ExprInt32(argument);
  }
  return Figure(KeyCharacter(key) & 0xFF);
}

constexpr std::array kIdentityKeys = {
    IdentityEntry{"COMPUTERNAME", ComputerName},
    IdentityEntry{"FARBE", [](const std::string& a) { return Figure(GetSysColor(ExprInt32(a))); }},
    IdentityEntry{"METRIK",
                  [](const std::string& a) { return Figure(GetSystemMetrics(ExprInt32(a))); }},
    IdentityEntry{"SPRACHEINSTELLUNG", LocaleInformation},
    IdentityEntry{"THEMENAKTIV",
                  [](const std::string&) { return std::string(ThemesEnabled() ? "1" : "0"); }},
    IdentityEntry{"WINDOWS.NAME", [](const std::string&) { return GetWindowsName().name; }},
    IdentityEntry{"WINDOWS.EDITIONNUMMER",
                  [](const std::string&) { return Figure(GetWindowsName().code); }},
    IdentityEntry{"WINDOWS.EDITION", [](const std::string&) { return GetWindowsName().edition; }},
    IdentityEntry{"WINDOWS.BUILD",
                  [](const std::string&) { return Figure(GetWindowsName().build); }},
    IdentityEntry{"WINDOWS.VERSION", [](const std::string&) { return GetWindowsName().version; }},
    IdentityEntry{"WINDOWS.SERVICEPACKVERSION",
                  [](const std::string&) {
                    std::string text;
                    return GetServicePackInfo(text);
                  }},
    IdentityEntry{"WINDOWS.SERVICEPACK",
                  [](const std::string&) {
                    std::string text;
                    GetServicePackInfo(text);
                    return text;
                  }},
    IdentityEntry{"WINDOWS.DOTNETVERSION", DotNetVersion},
    IdentityEntry{"WINDOWS.DOTNETVERSIONEN",
                  [](const std::string&) { return Figure(DotNetFolders().size()); }},
    IdentityEntry{"WINDOWS.DOTNETPFAD", [](const std::string&) { return GetDotNetFolder(); }},
    IdentityEntry{"PROZESSOR", [](const std::string&) { return Figure(ProcessorType()); }},
    IdentityEntry{"PROZESSOREN", [](const std::string&) { return Figure(ProcessorCount()); }},
    IdentityEntry{"SPEICHER",
                  [](const std::string&) { return Figure(ReadMemoryStatus().totalPhys); }},
    IdentityEntry{"SPEICHERFREI",
                  [](const std::string&) { return Figure(ReadMemoryStatus().availPhys); }},
    IdentityEntry{"VIRTUELLERSPEICHER",
                  [](const std::string&) { return Figure(ReadMemoryStatus().totalVirtual); }},
    IdentityEntry{"VIRTUELLERSPEICHERFREI",
                  [](const std::string&) { return Figure(ReadMemoryStatus().availVirtual); }},
    IdentityEntry{"ZUGESICHERTERSPEICHER",
                  [](const std::string&) { return Figure(ReadMemoryStatus().totalPageFile); }},
    IdentityEntry{"ZUGESICHERTERSPEICHERFREI",
                  [](const std::string&) { return Figure(ReadMemoryStatus().availPageFile); }},
    IdentityEntry{"MHZ", [](const std::string&) { return ProcessorValue("~MHz"); }},
    IdentityEntry{"PROZESSORNAME",
                  [](const std::string&) {
                    return std::string(TrimBlanks(ProcessorValue("ProcessorNameString")));
                  }},
    IdentityEntry{"LETZTEPOWERMELDUNG",
                  [](const std::string&) { return Figure(ServiceWindow().gLastPowerMsg); }},
    IdentityEntry{"KEINSTANDBY", [](const std::string&) { return Figure(SysState().NoStandby); }},
    IdentityEntry{"UMGEBUNGSVARIABLE", EnvironmentValue},
    IdentityEntry{
        "VISTA.AEROAKTIV",
        [](const std::string&) { return std::string(X11CompositorActive() ? "1" : "0"); }},
    IdentityEntry{"TASTENSTATUS", KeyStateByte},
    IdentityEntry{"TASTE", KeyState},
    IdentityEntry{"TASTEASCII", KeyAscii},
};

}  // namespace

std::optional<std::string> SubstIdentityKey(std::string_view key, const std::string& argument) {
  for (const IdentityEntry& entry : kIdentityKeys) {
    if (entry.key != key) continue;
    try {
      return entry.answer(argument);
    } catch (const std::exception&) {
      // An argument that is no number ends the key without a result.
      return std::string();
    }
  }
  return std::nullopt;
}

}  // namespace qz
