// The refusals compare canonical paths, so "/home/anna/../anna/" and a link to
// the home folder count as the home folder. A mount point is a folder on another
// device than its parent, or one the kernel lists as a mount point (which also
// finds bind mounts on the same device).
#include "system/folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "model/script/run_state.h"
#include "platform/fault.h"
#include "platform/paths.h"
#include "services/system_service.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

bool Fail(int number) {
  PendingError& pending = Run().gError;
  pending.number = number;
  pending.text = ErrorDescription(number);
  return false;
}

bool FailWith(const std::error_code& error) { return Fail(ErrnoToError(error.value())); }

std::optional<fs::path> Canonical(const std::string& path) {
  std::error_code error;
  fs::path canonical = fs::canonical(path, error);
  if (error) return std::nullopt;
  return canonical;
}

bool SameFolder(const fs::path& canonical, const std::string& other) {
  if (other.empty()) return false;
  const std::optional<fs::path> resolved = Canonical(other);
  return resolved && *resolved == canonical;
}

bool IsDriveRoot(const fs::path& canonical) {
  const DriveTable& drives = Drives();
  for (char drive = 'A'; drive <= 'Z'; ++drive) {
    const std::optional<std::string> root = drives.Root(drive);
    if (root && SameFolder(canonical, *root)) return true;
  }
  return false;
}

bool IsHomeFolder(const fs::path& canonical) {
  const char* home = std::getenv("HOME");
  if (home && SameFolder(canonical, home)) return true;
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir && SameFolder(canonical, user->pw_dir);
}

bool IsOctalEscape(const std::string& text, size_t at) {
  if (text[at] != '\\' || at + 3 >= text.size()) return false;
  for (size_t i = at + 1; i <= at + 3; ++i) {
    if (text[i] < '0' || text[i] > '7') return false;
  }
  return true;
}

// The mount point field (the fifth) of a mountinfo line, its octal escapes
// ("\040" for a blank) undone.
std::string MountPointField(const std::string& line) {
  size_t start = 0;
  for (int field = 0; field < 4; ++field) {
    start = line.find(' ', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  const std::string escaped = line.substr(start, line.find(' ', start) - start);
  std::string field;
  for (size_t i = 0; i < escaped.size(); ++i) {
    if (IsOctalEscape(escaped, i)) {
      field += static_cast<char>(std::stoi(escaped.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else {
      field += escaped[i];
    }
  }
  return field;
}

bool ListedAsMountPoint(const fs::path& canonical) {
  std::ifstream mounts("/proc/self/mountinfo");
  std::string line;
  while (std::getline(mounts, line)) {
    if (MountPointField(line) == canonical.native()) return true;
  }
  return false;
}

bool IsMountPoint(const fs::path& canonical) {
  struct stat folder {};
  struct stat parent {};
  if (stat(canonical.c_str(), &folder) != 0) return false;
  if (stat(canonical.parent_path().c_str(), &parent) != 0) return false;
  return folder.st_dev != parent.st_dev || ListedAsMountPoint(canonical);
}

bool DeleteContents(const fs::path& folder) {
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    fs::remove_all(entry->path(), error);
    if (error) return FailWith(error);
  }
  return error ? FailWith(error) : true;
}

}  // namespace

bool IsProtectedFolder(const std::string& nativePath) {
  const std::optional<fs::path> canonical = Canonical(nativePath);
  if (!canonical) return false;
  return *canonical == "/" || IsDriveRoot(*canonical) || IsHomeFolder(*canonical) ||
         IsMountPoint(*canonical);
}

bool MakePath(const std::string& path) {
  const std::optional<std::string> native = MapPath(path);
  if (!native) return Fail(err::kPathNotFound);
  std::error_code error;
  fs::create_directories(*native, error);
  if (fs::is_directory(*native)) return true;
  return error ? FailWith(error) : Fail(err::kPathFileAccess);
}

bool DeleteDirectory(std::string& path, int16_t& mode) {
  const std::optional<std::string> native = MapPath(path);
  if (!native) return Fail(err::kPathNotFound);
  std::error_code error;
  if (!fs::is_directory(*native, error)) return Fail(err::kPathNotFound);
  if (mode != kDeleteWhenEmpty && IsProtectedFolder(*native)) return Fail(err::kPermissionDenied);
  switch (mode) {
    case kDeleteWhenEmpty:
      if (rmdir(native->c_str()) != 0) return Fail(ErrnoToError(errno));
      return true;
    case kDeleteWithContents:
      fs::remove_all(*native, error);
      return error ? FailWith(error) : true;
    case kDeleteContentsOnly:
      return DeleteContents(*native);
    default:
      return Fail(err::kIllegalCall);
  }
}

void InstallFolderServices() {
  System().MakePath = MakePath;
  System().DeleteDirectory = DeleteDirectory;
}

}  // namespace qz
