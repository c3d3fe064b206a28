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
#include "model/text/splitters.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "services/system_service.h"
#include "system/identity/locale_info.h"
#include "system/identity/memory_status.h"
#include "system/identity/windows_version.h"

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

constexpr std::array kIdentityKeys = {
    IdentityEntry{"COMPUTERNAME", ComputerName},
    IdentityEntry{"SPRACHEINSTELLUNG", LocaleInformation},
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
    // The bits count, not the sign: -3 refuses what 3 refuses and reads "3".
    IdentityEntry{
        "KEINSTANDBY",
        [](const std::string&) { return Figure(std::abs(int32_t{SysState().NoStandby})); }},
    IdentityEntry{"UMGEBUNGSVARIABLE", EnvironmentValue},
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
