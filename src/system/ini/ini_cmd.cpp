#include "system/ini/ini_cmd.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/run/run_preparation.h"
#include "model/script/script_line.h"
#include "platform/text/text.h"
#include "system/ini/ini_files.h"
#include "system/ini/ini_text.h"
#include "system/script_variable.h"

namespace qz {
namespace {

constexpr std::string_view kDefaultSection = "Einstellungen";
// The read buffer of the classic command, with room for the terminating NULs.
constexpr size_t kReadBufferChars = 30000;

struct IniRequest {
  std::string file;
  std::string section;
  std::string key;
  std::string value;
  std::string variable;
  bool read = false;
  bool write = false;
  bool deleteSection = false;
  bool deleteKey = false;
  bool flush = false;
};

IniRequest ReadIniOptions(const clScriptLine& line) {
  IniRequest request;
  request.file = line.GetOption(" ", true);
  request.section = line.GetOption("\xAE", true);
  request.key = line.GetOption("\xAF", true);
  request.value = line.GetOption("\xB0", true);
  request.read = line.OptionPresent("=");
  request.variable = line.GetOption("=", true);
  request.write = line.OptionPresent("S");
  request.deleteSection = line.OptionPresent("A");
  request.deleteKey = line.OptionPresent("E");
  request.flush = line.OptionPresent("F");
  return request;
}

void ApplyDefaults(IniRequest& request) {
  if (request.section.empty() && (request.file.empty() || request.write)) {
    request.section = kDefaultSection;
  }
  if (request.file.empty()) request.file = Preparation().gIniFile;
  if (request.file.find('.') == std::string::npos) request.file += ".INI";
}

// The default of a read as the profile functions return it: a C string without
// trailing spaces.
std::string DefaultOf(std::string_view value) {
  value = value.substr(0, value.find('\0'));
  return std::string(value.substr(0, value.find_last_not_of(' ') + 1));
}

std::string FitValue(std::string text) {
  if (text.size() > kReadBufferChars - 1) text.resize(kReadBufferChars - 1);
  return text;
}

// The names as the buffer holds them (each behind its NUL, the last one cut when
// the buffer is full), the NULs turned into ",", without a trailing ",".
std::string FitList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) {
    list += name;
    list += '\0';
    if (list.size() >= kReadBufferChars - 2) break;
  }
  if (list.size() > kReadBufferChars - 2) list.resize(kReadBufferChars - 2);
  for (char& c : list) {
    if (c == '\0') c = ',';
  }
  if (!list.empty() && list.back() == ',') list.pop_back();
  return list;
}

std::string ReadRequested(const IniRequest& request, const std::optional<std::string>& path) {
  const std::string* text = path ? ReadIniText(*path) : nullptr;
  const std::string_view content = text ? std::string_view(*text) : std::string_view();
  if (request.section.empty()) return FitList(IniSectionNames(content));
  if (request.key.empty()) {
    const std::optional<std::vector<std::string>> keys = IniKeyNames(content, request.section);
    return keys && !keys->empty() ? FitList(*keys) : FitValue(DefaultOf(request.value));
  }
  return FitValue(
      IniValue(content, request.section, request.key).value_or(DefaultOf(request.value)));
}

void ChangeIni(const IniRequest& request, const std::string& path) {
  if (request.section.empty()) return;
  if (request.deleteSection) {
    EditIniFile(path, [&](std::string& text) { return IniDeleteSection(text, request.section); });
  } else if (request.key.empty()) {
    return;
  } else if (request.deleteKey) {
    EditIniFile(
        path, [&](std::string& text) { return IniDeleteKey(text, request.section, request.key); });
  } else if (request.write) {
    EditIniFile(path, [&](std::string& text) {
      return IniSetValue(text, request.section, request.key, request.value);
    });
  }
}

}  // namespace

int IniFileCmd(clScriptLine& line) {
  IniRequest request = ReadIniOptions(line);
  if (request.flush) return 0;
  ApplyDefaults(request);
  const std::optional<std::string> path = IniFilePath(request.file);
  if (request.read) SetScriptVar(request.variable, ReadRequested(request, path));
  if (path) ChangeIni(request, *path);
  return 0;
}

}  // namespace qz
