#include "system/ini_files.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string_view>

#include "platform/paths.h"
#include "platform/text.h"
#include "system/file_io.h"

namespace qz {
namespace {

constexpr mode_t kNewFileMode = 0666;  // less the umask, as editors make files

bool NamesAFolder(std::string_view name) {
  return name.find_first_of("\\/:") != std::string_view::npos;
}

std::string FolderOf(const std::string& nativePath) {
  const size_t slash = nativePath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : nativePath.substr(0, slash);
}

// Holds a lock on a folder while it lives; the INI file itself is replaced by
// every change, so it cannot carry the lock.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder)
      : handle_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    while (handle_.Valid() && flock(handle_.Get(), LOCK_EX) != 0) {
      if (errno != EINTR) handle_.Reset();
    }
  }
  bool Held() const { return handle_.Valid(); }

 private:
  FileHandle handle_;
};

}  // namespace

std::optional<std::string> IniFilePath(const std::string& scriptName) {
  if (NamesAFolder(scriptName)) return MapPath(scriptName);
  const std::string folder = WindowsFolder();
  if (folder.empty()) return std::nullopt;
  // The name is matched without regard to case, unless the folder's own name
  // has characters a script path cannot hold.
  const std::string scriptFolder = ToScriptPath(folder);
  if (AnsiToUtf8(scriptFolder) == folder) return MapPath(scriptFolder + scriptName);
  return folder + AnsiToUtf8(scriptName);
}

std::optional<std::string> ReadIniText(const std::string& nativePath) {
  FileBytes file = ReadFileBounded(nativePath, kMaxIniBytes);
  if (file.status != ReadStatus::kOk) return std::nullopt;
  return std::move(file.bytes);
}

bool EditIniFile(const std::string& nativePath, const std::function<bool(std::string&)>& edit) {
  const FolderLock lock(FolderOf(nativePath));
  if (!lock.Held()) return false;
  FileBytes file = ReadFileBounded(nativePath, kMaxIniBytes);
  if (file.status != ReadStatus::kOk && file.status != ReadStatus::kMissing) return false;
  if (!edit(file.bytes)) return false;
  return ReplaceFile(nativePath, file.bytes, kNewFileMode);
}

}  // namespace qz
