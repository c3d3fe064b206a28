#include "system/shortcuts/shortcut_place.h"

#include <filesystem>
#include <utility>

#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "system/identity/special_folders.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

constexpr int kProgramsFolder = 0x02;

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

std::string WithTrailingSeparator(std::string folder) {
  if (!folder.empty() && !IsPathSeparator(folder.back())) folder += '\\';
  return folder;
}

std::string CanonicalOrAsIs(const std::string& native) {
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(native, error);
  return error ? native : canonical.string();
}

}  // namespace

std::string ShortcutFolder(std::string folder) {
  folder = WithTrailingSeparator(std::move(folder));
  const bool absolute = (folder.size() > 1 && folder[1] == ':') ||
                        (!folder.empty() && IsPathSeparator(folder.front()));
  if (absolute) return folder;
  const std::string programs = GetSpecialFolder(kProgramsFolder);
  return programs.empty() ? std::string() : WithTrailingSeparator(programs) + folder;
}

std::optional<ShortcutPlace> PlaceOfShortcut(const std::string& linkName, std::string folder) {
  folder = ShortcutFolder(std::move(folder));
  if (folder.empty()) return std::nullopt;
  std::string linkFile = linkName;
  if (!EndsWithNoCase(linkFile, ".lnk")) linkFile += ".lnk";
  const std::string stem = linkFile.substr(0, linkFile.size() - 4);
  if (stem.empty() || stem == "." || stem == ".." ||
      stem.find_first_of("\\/") != std::string::npos) {
    return std::nullopt;
  }
  return ShortcutPlace{folder, linkFile, stem};
}

// Each name is mapped with its folder, so an existing entry is found in any case
// as a script expects, and a stem can never climb out of the folder.
std::optional<NativePlace> NativePlaceOf(const ShortcutPlace& place) {
  std::optional<std::string> folder = MapPath(place.folder);
  const std::optional<std::string> launcher = MapPath(place.folder + place.stem + ".desktop");
  const std::optional<std::string> linkFile = MapPath(place.folder + place.linkFile);
  const std::optional<std::string> folderLink = MapPath(place.folder + place.stem);
  if (!folder || !launcher || !linkFile || !folderLink) return std::nullopt;
  if (!folder->ends_with('/')) *folder += '/';
  return NativePlace{*folder, *launcher, *linkFile, *folderLink};
}

bool InsideProgramList(const std::string& nativeFolder) {
  const std::string programs = MapPath(GetSpecialFolder(kProgramsFolder)).value_or(std::string());
  if (programs.empty()) return false;
  const fs::path relative =
      fs::path(CanonicalOrAsIs(nativeFolder)).lexically_relative(CanonicalOrAsIs(programs));
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace qz
