#include "system/file_ops/rename_entry.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "model/text/splitters.h"
#include "platform/fault.h"
#include "platform/files/paths.h"

namespace qz {
namespace {

bool SameEntry(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return lstat(a.c_str(), &first) == 0 && lstat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

int RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return ErrnoToError(errno);
  // A file system without the no-replace rename: a link to a free name cannot
  // replace either (folders, which cannot be linked, are checked just before).
  struct stat existing {};
  if (lstat(to.c_str(), &existing) == 0) return err::kFileExists;
  if (link(from.c_str(), to.c_str()) == 0)
    return unlink(from.c_str()) == 0 ? 0 : ErrnoToError(errno);
  if (errno == EEXIST) return err::kFileExists;
  return rename(from.c_str(), to.c_str()) == 0 ? 0 : ErrnoToError(errno);
}

}  // namespace

// A look through the whole folder for each name would also make a batch of
// renames or copies cost the square of the folder's size.
std::optional<std::string> MapPathAsWritten(const std::string& scriptPath) {
  std::string name = scriptPath;
  std::string folder;
  SplitPath(name, folder);
  if (folder.empty()) return NewNativeName(name);
  const std::optional<std::string> nativeFolder = MapPath(folder);
  if (!nativeFolder) return std::nullopt;
  return *nativeFolder + NewNativeName(name);
}

int RenameEntry(const std::string& nativeSource, const std::string& newName) {
  const std::optional<std::string> written = MapPathAsWritten(newName);
  if (!written) return err::kPathNotFound;
  std::string target = *written;
  while (target.size() > 1 && target.back() == '/') target.pop_back();
  if (target == nativeSource && SameEntry(nativeSource, target)) return 0;  // the very same name
  return RenameNoReplace(nativeSource, target);
}

}  // namespace qz
