#include "system/shortcuts/create_shortcut.h"

#include <unistd.h>

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <vector>

#include "core/expressions/expression.h"
#include "model/script/run_state.h"
#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "reader/file_search.h"
#include "services/system_service.h"
#include "system/folders/folders.h"
#include "system/identity/special_folders.h"
#include "system/processes/windows_arguments.h"
#include "system/shortcuts/launcher_icon.h"
#include "system/shortcuts/launcher_text.h"
#include "system/shortcuts/shell_link.h"
#include "system/shortcuts/shortcut_chain.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

constexpr int kProgramsFolder = 0x02;
constexpr qint64 kMostLauncherBytes = 64 * 1024;
constexpr qint64 kShellLinkHeaderBytes = 0x4C;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string WithTrailingSeparator(std::string folder) {
  if (!folder.empty() && !IsSeparator(folder.back())) folder += '\\';
  return folder;
}

// The program list's native folder, canonical when it exists.
std::string ProgramsNative() {
  const std::string native = MapPath(GetSpecialFolder(kProgramsFolder)).value_or(std::string());
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(native, error);
  return error ? native : canonical.string();
}

bool InsideProgramList(const std::string& nativeFolder) {
  const std::string programs = ProgramsNative();
  std::error_code error;
  const std::string folder = fs::weakly_canonical(nativeFolder, error).string();
  if (programs.empty() || error) return false;
  const fs::path relative = fs::path(folder).lexically_relative(programs);
  return !relative.empty() && *relative.begin() != "..";
}

bool IsSymlink(const std::string& path) {
  std::error_code error;
  return fs::is_symlink(fs::symlink_status(path, error));
}

bool ExistsAsEntry(const std::string& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

std::string FileHead(const std::string& path, qint64 most) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.read(most).toStdString();
}

// A launcher file this run time wrote (not a link to one, not a stranger's file).
bool IsOwnLauncher(const std::string& path) {
  std::error_code error;
  if (!fs::is_regular_file(fs::symlink_status(path, error))) return false;
  return IsOwnLauncherText(FileHead(path, kMostLauncherBytes));
}

bool IsShellLinkFile(const std::string& path) {
  std::error_code error;
  if (!fs::is_regular_file(fs::symlink_status(path, error))) return false;
  return LooksLikeShellLink(FileHead(path, kShellLinkHeaderBytes));
}

struct NativePlace {
  std::string folder;    // with trailing "/"
  std::string launcher;  // "<stem>.desktop"
  std::string linkFile;  // the Windows link file's name
  std::string folderLink;  // "<stem>", the link a folder target gets
};

std::optional<NativePlace> NativePlaceOf(const ShortcutPlace& place) {
  std::optional<std::string> folder = MapPath(place.folder);
  if (!folder) return std::nullopt;
  if (!folder->ends_with('/')) *folder += '/';
  const std::optional<std::string> stem = MapPath(place.stem);
  const std::optional<std::string> linkFile = MapPath(place.linkFile);
  if (!stem || !linkFile) return std::nullopt;
  return NativePlace{*folder, *folder + *stem + ".desktop", *folder + *linkFile, *folder + *stem};
}

void RemoveEntry(const std::string& path) {
  std::error_code error;
  fs::remove(path, error);
}

void DeleteShortcutFiles(const NativePlace& place) {
  if (IsOwnLauncher(place.launcher)) {
    RemoveEntry(place.launcher);
    RemoveEntry(LauncherIconPng(place.launcher));
  }
  if (IsShellLinkFile(place.linkFile)) RemoveEntry(place.linkFile);
  if (IsSymlink(place.folderLink)) RemoveEntry(place.folderLink);
}

void DeleteShortcutFolder(std::string folder) {
  if (folder.empty()) return;
  if (folder.size() > 1 && IsSeparator(folder.back())) folder.pop_back();
  int16_t mode = kDeleteWhenEmpty;
  DeleteDirectory(folder, mode);
}

// The script's target as found: as named, else (a missing "x.exe") the Linux
// program of that name; a target found nowhere keeps its name, as Windows does.
std::string FoundTarget(const std::string& target) {
  const std::string found = FindFilePath(target);
  if (FileExists(found, fileattr::kAny) || !EndsWithNoCase(target, ".exe")) return found;
  const std::string program = FindFilePath(target.substr(0, target.size() - 4));
  return FileExists(program, fileattr::kAny) ? program : found;
}

std::string AbsoluteNative(const std::string& scriptPath) {
  const std::string native = MapPath(scriptPath).value_or(std::string());
  if (native.empty()) return native;
  std::error_code error;
  const fs::path absolute = fs::absolute(native, error);
  return error ? native : absolute.lexically_normal().string();
}

// The icon option: file, then after the first ";" outside double quotes the
// index (an expression; 0 when empty or no number).
void SplitIcon(const std::string& icon, ShortcutFields& fields) {
  bool quoted = false;
  size_t cut = icon.size();
  for (size_t i = 0; i < icon.size(); ++i) {
    if (icon[i] == '"') quoted = !quoted;
    if (icon[i] == ';' && !quoted) {
      cut = i;
      break;
    }
  }
  if (cut > 0) fields.iconFile = AbsoluteNative(FindFilePath(icon.substr(0, cut)));
  if (cut >= icon.size()) return;
  const double index = TryCalcExpr(icon.substr(cut + 1)).value_or(0.0);
  fields.iconIndex = static_cast<int>(std::clamp(index, double{INT_MIN}, double{INT_MAX}));
}

ShortcutFields GivenFields(const std::string& target, const std::string& icon,
                           const std::string& description, const std::string& arguments) {
  ShortcutFields fields;
  for (const std::string& word : SplitWindowsArguments(arguments)) {
    fields.arguments.push_back(AnsiToUtf8(word));
  }
  fields.description = AnsiToUtf8(description);
  SplitIcon(icon, fields);
  fields.target = AbsoluteNative(FoundTarget(target));
  return fields;
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// What the launcher starts: a script through this run time, a file that is no
// program through the desktop's opener, a program directly.
std::vector<std::string> LauncherCommand(const ShortcutFields& fields) {
  const std::string& target = fields.target;
  std::vector<std::string> command;
  std::error_code error;
  const bool isFile = fs::is_regular_file(target, error);
  if (EndsWithNoCase(target, ".qz4")) {
    command = {ProgramFile(), target};
  } else if (IsFolder(target) ||
             (isFile && (fs::status(target, error).permissions() & fs::perms::owner_exec) ==
                            fs::perms::none)) {
    return {"xdg-open", target};
  } else {
    command = {target};
  }
  command.insert(command.end(), fields.arguments.begin(), fields.arguments.end());
  return command;
}

bool WriteLauncher(const std::string& path, const std::string& text) {
  QSaveFile file(QString::fromStdString(path));
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(text.data(), static_cast<qint64>(text.size())) !=
      static_cast<qint64>(text.size())) {
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) return false;
  std::error_code error;
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec,
                  error);
  return !error;
}

void MakeLauncher(const ShortcutPlace& place, const NativePlace& native,
                  const ShortcutFields& fields) {
  if (ExistsAsEntry(native.launcher) && !IsOwnLauncher(native.launcher)) return;
  LauncherFields launcher;
  launcher.name = AnsiToUtf8(place.stem);
  launcher.comment = fields.description;
  launcher.workingFolder = fields.workingFolder;
  launcher.command = LauncherCommand(fields);
  launcher.icon = fields.iconFile.empty()
                      ? fields.iconName
                      : LauncherIcon(fields.iconFile, fields.iconIndex, native.launcher);
  if (launcher.command.empty() || launcher.command.front().empty()) return;
  // An icon saved for an earlier launcher of this name goes when this one has none.
  const std::string png = LauncherIconPng(native.launcher);
  if (launcher.icon != png) RemoveEntry(png);
  WriteLauncher(native.launcher, LauncherText(launcher));
}

// A symbolic link to the folder, replacing only a link. The new link is made
// under a name of this process and renamed over the old one, so the name never
// points nowhere; an entry of that temporary name is left alone.
void MakeFolderLink(const NativePlace& native, const std::string& target) {
  if (ExistsAsEntry(native.folderLink) && !IsSymlink(native.folderLink)) return;
  const std::string fresh = native.folderLink + ".quazor-" + std::to_string(getpid());
  std::error_code error;
  fs::create_directory_symlink(target, fresh, error);
  if (error) return;
  fs::rename(fresh, native.folderLink, error);
  if (error) fs::remove(fresh, error);
}

void CreateShortcutAt(const ShortcutPlace& place, const NativePlace& native, ShortcutFields fields,
                      const std::string& workingFolder) {
  if (!MakePath(place.folder)) return;
  fields = FollowShortcutChain(std::move(fields));
  fields.workingFolder = workingFolder.empty() ? std::string() : AbsoluteNative(workingFolder);
  if (fields.workingFolder.size() > 1 && fields.workingFolder.ends_with('/')) {
    fields.workingFolder.pop_back();
  }
  if (IsFolder(fields.target) && !InsideProgramList(native.folder)) {
    MakeFolderLink(native, fields.target);
    return;
  }
  MakeLauncher(place, native, fields);
}

}  // namespace

std::string ShortcutFolder(std::string folder) {
  folder = WithTrailingSeparator(std::move(folder));
  const bool absolute = (folder.size() > 1 && folder[1] == ':') ||
                        (!folder.empty() && IsSeparator(folder.front()));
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

void CreateShortcut(const std::string& target, const std::string& linkName,
                    const std::string& folder, const std::string& icon,
                    const std::string& description, const std::string& arguments, int16_t mode,
                    const std::string& workingFolder) {
  // The command reports nothing: what the folder helpers leave pending goes.
  const PendingError before = Run().gError;
  const std::optional<ShortcutPlace> place = PlaceOfShortcut(linkName, folder);
  const std::optional<NativePlace> native = place ? NativePlaceOf(*place) : std::nullopt;
  if (native && mode == kDeleteShortcut) DeleteShortcutFiles(*native);
  if (mode == kDeleteShortcutFolder) DeleteShortcutFolder(ShortcutFolder(folder));
  if (native && mode == kCreateShortcut) {
    CreateShortcutAt(*place, *native, GivenFields(target, icon, description, arguments),
                     workingFolder);
  }
  Run().gError = before;
}

void RegisterShortcutService() { System().CreateShortcut = CreateShortcut; }

}  // namespace qz
