#include "system/identity/special_folders.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/files/paths.h"
#include "platform/files/xdg_folders.h"

namespace qz {
namespace {

// user-dirs.dirs is a few lines; a larger file is no such file.
constexpr std::streamsize kMaxUserDirsBytes = 64 * 1024;

// A folder inside an XDG base folder; "" when the base is unknown.
std::string InsideXdgBase(const char* setting, const char* belowHome, const char* inside) {
  const std::string base = XdgBaseFolder(setting, belowHome);
  return base.empty() ? base : base + "/" + inside;
}

std::string ReadUserDirsFile() {
  const std::string config = XdgBaseFolder("XDG_CONFIG_HOME", ".config");
  if (config.empty()) return {};
  std::ifstream file(config + "/user-dirs.dirs", std::ios::binary);
  std::string text(static_cast<size_t>(kMaxUserDirsBytes), '\0');
  file.read(text.data(), kMaxUserDirsBytes);
  text.resize(static_cast<size_t>(file.gcount()));
  return text;
}

// A user folder: its user-dirs.dirs entry, else the usual folder below home.
std::string UserFolder(const char* entry, const char* fallback) {
  const std::string home = UserHomeFolder();
  const auto dirs = ParseUserDirs(ReadUserDirsFile(), home);
  const auto found = dirs.find(entry);
  if (found != dirs.end()) return found->second;
  return home.empty() ? "" : home + "/" + fallback;
}

std::string NoTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The value of one line: the text between the quotes, "\" escapes undone.
std::optional<std::string> QuotedValue(std::string_view text) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return {};
  std::string value;
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] == '\\' && i + 2 < text.size()) ++i;
    value += text[i];
  }
  return value;
}

}  // namespace

std::map<std::string, std::string> ParseUserDirs(std::string_view text, const std::string& home) {
  std::map<std::string, std::string> dirs;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const std::string_view entry = std::string_view(line).substr(start);
    const size_t equals = entry.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = entry.substr(0, equals);
    if (!name.starts_with("XDG_") || !name.ends_with("_DIR") || name.size() <= 8) continue;
    const auto value = QuotedValue(entry.substr(equals + 1));
    if (!value) continue;
    std::string path;
    if (value->starts_with("$HOME") && (value->size() == 5 || (*value)[5] == '/')) {
      if (home.empty()) continue;
      path = home + value->substr(5);
    } else if (value->starts_with('/')) {
      path = *value;
    } else {
      continue;
    }
    dirs[std::string(name.substr(4, name.size() - 8))] = NoTrailingSeparator(path);
  }
  return dirs;
}

std::string SpecialFolderPath(int csidl) {
  switch (csidl) {
    case 0x00:
    case 0x10:
      return UserFolder("DESKTOP", "Desktop");
    case 0x05:
      return UserFolder("DOCUMENTS", "Documents");
    case 0x0d:
      return UserFolder("MUSIC", "Music");
    case 0x0e:
      return UserFolder("VIDEOS", "Videos");
    case 0x27:
      return UserFolder("PICTURES", "Pictures");
    case 0x15:
      return UserFolder("TEMPLATES", "Templates");
    case 0x02:
    case 0x0b:
      return InsideXdgBase("XDG_DATA_HOME", ".local/share", "applications");
    case 0x07:
      return InsideXdgBase("XDG_CONFIG_HOME", ".config", "autostart");
    case 0x14:
      return InsideXdgBase("XDG_DATA_HOME", ".local/share", "fonts");
    case 0x1a:
      return XdgBaseFolder("XDG_CONFIG_HOME", ".config");
    case 0x1c:
      return XdgBaseFolder("XDG_DATA_HOME", ".local/share");
    case 0x20:
      return XdgBaseFolder("XDG_CACHE_HOME", ".cache");
    case 0x28:
      return UserHomeFolder();
    case 0x24:
      return NoTrailingSeparator(WindowsFolder());
    case 0x25:
      return NoTrailingSeparator(SystemFolder());
    default:
      return {};
  }
}

std::string GetSpecialFolder(int csidl) {
  const std::string path = SpecialFolderPath(csidl);
  return path.empty() ? path : ToScriptPath(path);
}

}  // namespace qz
