// The refusals compare canonical paths, so "/home/anna/../anna/" and a link to
// the home folder count as the home folder. A mount point is a folder on another
// device than its parent, or one the kernel lists as a mount point (which also
// finds bind mounts on the same device).
#include "system/folders/folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/errors/error_report.h"
#include "model/script/run_state.h"
#include "platform/fault.h"
#include "platform/files/dir_listing.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "services/system_service.h"
#include "system/folders/folder_walk.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

bool FailFolderOp(int number) {
  PendingError& pending = Run().gError;
  pending.number = number;
  pending.text = ErrorDescription(number);
  return false;
}

bool FailWith(const std::error_code& error) { return FailFolderOp(ErrnoToError(error.value())); }

std::optional<fs::path> CanonicalFolder(const std::string& path) {
  std::error_code error;
  fs::path canonical = fs::canonical(path, error);
  if (error) return std::nullopt;
  return canonical;
}

bool SameFolder(const fs::path& canonical, const std::string& other) {
  if (other.empty()) return false;
  const std::optional<fs::path> resolved = CanonicalFolder(other);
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

// The native path without trailing separators ("/" stays), so that a link at the
// end of the path is looked at itself, not at its target.
std::string WithoutTrailingSlash(std::string native) {
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  return native;
}

// The drive whose root holds the current folder: the one with the longest root.
char CurrentDrive() {
  const std::string current = CurrentFolder();
  char drive = 0;
  size_t longest = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::optional<std::string> root = Drives().Root(letter);
    if (root && current.starts_with(*root) && root->size() > longest) {
      drive = letter;
      longest = root->size();
    }
  }
  return drive;
}

// Deleting a folder named by a drive path leaves the current folder of that drive
// at its root, as on the classic system, where the folder to be removed must not
// be its drive's current folder; only the drive of the current folder has one here.
void LeaveCurrentFolderAtDriveRoot(const std::string& path) {
  if (path.size() < 2 || path[1] != ':') return;
  const std::optional<std::string> root = Drives().Root(path[0]);
  if (root && CurrentDrive() == UpperChar(path[0])) SetCurrentFolder(*root);
}

// Deletes what a folder holds and, unless told to keep it, the folder. Links are
// entries like files: the walk removes the link and never enters its target.
bool DeleteTree(const std::string& folder, int16_t mode, bool keepFolder, FolderWalk& walk) {
  const std::string prefix = folder + '/';
  std::vector<std::string> subfolders;
  bool holdsFiles = false;
  for (const DirEntry& entry : ListDirectory(folder, {.filter = fileattr::kAny})) {
    if ((entry.attributes & fileattr::kFolder) && !entry.link) {
      subfolders.push_back(prefix + entry.name);
    } else if (mode == kDeleteWhenEmpty) {
      holdsFiles = true;
    } else if (unlink((prefix + entry.name).c_str()) != 0) {
      return FailFolderOp(ErrnoToError(errno));
    }
  }
  if (holdsFiles) return FailFolderOp(err::kPathFileAccess);
  for (const std::string& subfolder : subfolders) {
    if (!walk.Enter(subfolder)) return FailFolderOp(err::kPathFileAccess);  // reached twice: a loop
    if (!DeleteTree(subfolder, mode, false, walk)) return false;
  }
  if (keepFolder) return true;
  return rmdir(folder.c_str()) == 0 || FailFolderOp(ErrnoToError(errno));
}

bool IsKnownMode(int16_t mode) {
  return mode == kDeleteWhenEmpty || mode == kDeleteWithContents || mode == kDeleteContentsOnly;
}

}  // namespace

bool IsProtectedFolder(const std::string& nativePath) {
  const std::optional<fs::path> canonical = CanonicalFolder(nativePath);
  if (!canonical) return false;
  return *canonical == "/" || IsDriveRoot(*canonical) || IsHomeFolder(*canonical) ||
         IsMountPoint(*canonical);
}

bool MakePath(const std::string& path) {
  const std::optional<std::string> native = MapPath(path);
  if (!native) return FailFolderOp(err::kPathNotFound);
  return MakeNativePath(*native);
}

bool MakeNativePath(const std::string& nativePath) {
  std::error_code error;
  fs::create_directories(nativePath, error);
  if (fs::is_directory(nativePath)) return true;
  return error ? FailWith(error) : FailFolderOp(err::kPathFileAccess);
}

bool DeleteDirectory(std::string& path, int16_t& mode) {
  if (TrimBlanks(path).empty()) {
    ReportScriptError("Kein Verzeichnis zum L\xF6schen angegeben", "Verzeichnis l\xF6schen");
    return false;
  }
  if (!IsKnownMode(mode)) return FailFolderOp(err::kIllegalCall);
  const std::optional<std::string> mapped = MapPath(path);
  if (!mapped) return FailFolderOp(err::kPathNotFound);
  const std::string native = WithoutTrailingSlash(*mapped);
  // A link given as the folder is removed as the link it is; emptying it empties
  // the folder it names, which the script named.
  struct stat entry {};
  if (lstat(native.c_str(), &entry) != 0) return FailFolderOp(err::kPathNotFound);
  if (S_ISLNK(entry.st_mode) && mode != kDeleteContentsOnly) {
    return unlink(native.c_str()) == 0 || FailFolderOp(ErrnoToError(errno));
  }
  std::error_code error;
  if (!fs::is_directory(native, error)) return FailFolderOp(err::kPathNotFound);
  if (IsProtectedFolder(native)) return FailFolderOp(err::kPermissionDenied);
  LeaveCurrentFolderAtDriveRoot(path);
  FolderWalk walk;
  walk.Enter(native);
  return DeleteTree(native, mode, mode == kDeleteContentsOnly, walk);
}

void InstallFolderServices() {
  System().MakePath = MakePath;
  System().DeleteDirectory = DeleteDirectory;
}

}  // namespace qz
