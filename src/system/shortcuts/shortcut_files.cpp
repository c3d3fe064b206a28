#include "system/shortcuts/shortcut_files.h"

#include <unistd.h>

#include <QFile>
#include <QString>
#include <filesystem>

#include "platform/fault.h"
#include "system/copy/safe_copy.h"
#include "system/files/file_io.h"
#include "system/shortcuts/launcher_icon.h"
#include "system/shortcuts/launcher_text.h"
#include "system/shortcuts/shell_link.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

constexpr qint64 kMostLauncherBytes = 64 * 1024;
constexpr qint64 kShellLinkHeaderBytes = 0x4C;

bool IsSymlink(const std::string& path) {
  std::error_code error;
  return fs::is_symlink(fs::symlink_status(path, error));
}

bool IsPlainFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(fs::symlink_status(path, error));
}

std::string FileHead(const std::string& path, qint64 most) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.read(most).toStdString();
}

bool IsShellLinkFile(const std::string& path) {
  return IsPlainFile(path) && LooksLikeShellLink(FileHead(path, kShellLinkHeaderBytes));
}

}  // namespace

bool IsOwnLauncher(const std::string& path) {
  return IsPlainFile(path) && IsOwnLauncherText(FileHead(path, kMostLauncherBytes));
}

bool ExistsAsEntry(const std::string& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

void RemoveEntry(const std::string& path) {
  std::error_code error;
  fs::remove(path, error);
}

bool WriteLauncher(const std::string& path, const std::string& text) {
  // Launchers are programs to the desktop: rwxr-xr-x.
  return ReplaceFileAtomically(path, 0755, [&text](int fd) {
           return WriteAll(fd, text) ? 0 : err::kDeviceIo;
         }) == 0;
}

// The new link is made under a name of this process and renamed over the old
// one, so the name never points nowhere; an entry of that temporary name is left
// alone.
void MakeFolderLink(const NativePlace& place, const std::string& target) {
  if (ExistsAsEntry(place.folderLink) && !IsSymlink(place.folderLink)) return;
  const std::string fresh = place.folderLink + ".quazor-" + std::to_string(getpid());
  std::error_code error;
  fs::create_directory_symlink(target, fresh, error);
  if (error) return;
  fs::rename(fresh, place.folderLink, error);
  if (error) fs::remove(fresh, error);
}

void DeleteShortcutFiles(const NativePlace& place) {
  if (IsOwnLauncher(place.launcher)) {
    RemoveEntry(place.launcher);
    RemoveEntry(LauncherIconPng(place.launcher));
  }
  if (IsShellLinkFile(place.linkFile)) RemoveEntry(place.linkFile);
  if (IsSymlink(place.folderLink)) RemoveEntry(place.folderLink);
}

}  // namespace qz
