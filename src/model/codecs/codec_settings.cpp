#include "model/codecs/codec_settings.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/file_pieces.h"
#include "platform/files/file_stamp.h"
#include "platform/files/paths.h"
#include "platform/files/start_facts.h"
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

// The "name=value" lines of the settings file as last read, in file order. The
// file is read again only when its stamp changed (another program may edit it
// while a script runs) or when it changed too recently for the stamp to tell.
struct SettingsSnapshot {
  std::mutex guard;
  std::string path;
  std::optional<FileStamp> stamp;
  bool trusted = false;
  ConfSettings lines;
};

SettingsSnapshot& ConfSnapshot() {
  static SettingsSnapshot snapshot;
  return snapshot;
}

void ReadSettingsLines(const std::string& path, SettingsSnapshot& snapshot) {
  snapshot.lines.clear();
  const std::optional<std::string> content = FilePieces(path).ReadAll();
  if (!content) return;
  std::string_view rest(*content);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    snapshot.lines.emplace_back(TrimBlanks(line.substr(0, equals), " \t"),
                                std::string(line.substr(equals + 1)));
  }
}

std::string Lookup(const KeySetting& setting) {
  const char* fromEnvironment = std::getenv(setting.variable);
  if (fromEnvironment && *fromEnvironment) return Utf8ToAnsi(fromEnvironment);
  if (const std::string fromFile = QuazorConfSetting(setting.name); !fromFile.empty()) {
    return Utf8ToAnsi(fromFile);
  }
  return std::string(setting.builtIn);
}

}  // namespace

namespace {

ConfSettings ReadQuazorConfSettings() {
  const std::string folder = WindowsFolder();
  if (folder.empty()) return {};  // never a file of the current folder
  const std::string path = folder + std::string(kSettingsFile);
  SettingsSnapshot& snapshot = ConfSnapshot();
  const std::lock_guard lock(snapshot.guard);
  // Stamped before reading: a change during the read shows at the next call.
  std::optional<FileStamp> stamp = StampOfFile(path);
  if (!snapshot.trusted || snapshot.path != path || snapshot.stamp != stamp) {
    ReadSettingsLines(path, snapshot);
    snapshot.path = path;
    snapshot.trusted = !stamp || !ChangedJustNow(*stamp);
    snapshot.stamp = std::move(stamp);
  }
  return snapshot.lines;
}

}  // namespace

ConfSettings QuazorConfSettings() {
  // The start asks for extension scripts and again for plug-ins.
  static StartFact<ConfSettings> fact;
  return fact.Get(ReadQuazorConfSettings);
}

std::string ConfSetting(const ConfSettings& settings, std::string_view name) {
  for (const auto& [lineName, value] : settings) {
    if (lineName == name) return value;
  }
  return {};
}

std::string QuazorConfSetting(std::string_view name) {
  return ConfSetting(QuazorConfSettings(), name);
}

std::string TextCommandKey() { return Lookup(kTextCommandKey); }

std::string ScriptBlockKey() { return Lookup(kScriptBlockKey); }

}  // namespace qz
