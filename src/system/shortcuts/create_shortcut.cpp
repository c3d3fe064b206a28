#include "system/shortcuts/create_shortcut.h"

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
#include "system/processes/windows_arguments.h"
#include "system/shortcuts/launcher_icon.h"
#include "system/shortcuts/launcher_text.h"
#include "system/shortcuts/shortcut_chain.h"
#include "system/shortcuts/shortcut_files.h"
#include "system/shortcuts/shortcut_place.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

void DeleteShortcutFolder(std::string folder) {
  if (folder.empty()) return;
  if (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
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
