#include "model/codecs/codec_settings.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "platform/files/paths.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr std::string_view kSettingsFile = "quazor.conf";

struct KeySetting {
  const char* variable;
  std::string_view name;
  std::string_view builtIn;
};

constexpr KeySetting kTextCommandKey{"QUAZOR_TEXT_KEY", "text_key", "r bvlam8w\xE4k!"};
constexpr KeySetting kScriptBlockKey{"QUAZOR_SCRIPT_KEY", "script_key", "Zeigerknopf_rot"};

std::string Lookup(const KeySetting& setting) {
  const char* fromEnvironment = std::getenv(setting.variable);
  if (fromEnvironment && *fromEnvironment) return Utf8ToAnsi(fromEnvironment);
  if (const std::string fromFile = QuazorConfSetting(setting.name); !fromFile.empty()) {
    return Utf8ToAnsi(fromFile);
  }
  return std::string(setting.builtIn);
}

}  // namespace

std::string QuazorConfSetting(std::string_view name) {
  const std::string folder = WindowsFolder();
  if (folder.empty()) return {};  // never a file of the current folder
  std::ifstream file(folder + std::string(kSettingsFile));
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    if (TrimBlanks(std::string_view(line).substr(0, equals), " \t") == name) {
      return line.substr(equals + 1);
    }
  }
  return {};
}

std::string TextCommandKey() { return Lookup(kTextCommandKey); }

std::string ScriptBlockKey() { return Lookup(kScriptBlockKey); }

}  // namespace qz
