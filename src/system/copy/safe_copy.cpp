// The data moves with copy_file_range, which lets the kernel (or the file
// system, by sharing blocks) copy without passing through this process; where it
// cannot (another file system on an old kernel, a special file), a read and
// write loop takes over. Between blocks the caller may end the copy.
#include "system/copy/safe_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fault.h"
#include "platform/files/file_attributes.h"
#include "platform/files/unique_fd.h"

namespace qz {
namespace {

// Bytes copied between two questions whether to go on.
constexpr size_t kBlockBytes = size_t{8} << 20;
constexpr size_t kBufferBytes = size_t{1} << 20;
// Room left in a file name for the temporary suffix.
constexpr size_t kTempNameRoom = NAME_MAX - 16;

int LastCopyError() { return ErrnoToError(errno); }

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A link to a file is written through: the file it names gets the copy.
std::string WrittenPath(const std::string& target) {
  struct stat entry {};
  if (lstat(target.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return target;
  char* resolved = realpath(target.c_str(), nullptr);
  if (!resolved) return target;
  std::string path(resolved);
  std::free(resolved);
  return path;
}

int WriteAllRaw(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastCopyError();
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return 0;
}

// Up to one block through read and write; the bytes copied in moved.
int CopyBlockByHand(int in, int out, std::vector<char>& buffer, size_t& moved) {
  buffer.resize(kBufferBytes);
  moved = 0;
  while (moved < kBlockBytes) {
    const ssize_t got = read(in, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return LastCopyError();
    }
    if (got == 0) break;
    if (const int failed = WriteAllRaw(out, buffer.data(), static_cast<size_t>(got))) return failed;
    moved += static_cast<size_t>(got);
  }
  return 0;
}

int CopyData(int in, int out, off_t size, const CopyOptions& options) {
  bool byKernel = true;
  std::vector<char> buffer;
  off_t done = 0;
  for (;;) {
    if (options.keepGoing && !options.keepGoing()) return err::kPathFileAccess;
    size_t moved = 0;
    if (byKernel) {
      const ssize_t copied = copy_file_range(in, nullptr, out, nullptr, kBlockBytes, 0);
      if (copied < 0 && errno == EINTR) continue;
      // Not offered here, or nothing copied from a file that says it has data
      // (some special file systems): the loop by hand copies what is there.
      if ((copied < 0 &&
           (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) ||
          (copied == 0 && done < size)) {
        byKernel = false;
        continue;
      }
      if (copied < 0) return LastCopyError();
      moved = static_cast<size_t>(copied);
    } else if (const int failed = CopyBlockByHand(in, out, buffer, moved)) {
      return failed;
    }
    if (moved == 0) return 0;
    done += static_cast<off_t>(moved);
  }
}

int SyncFolder(const std::string& folder) {
  const UniqueFd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0 || fsync(fd.Get()) != 0) return LastCopyError();
  return 0;
}

// The new file beside the target. Where the file system allows it, the file has
// no name until it is complete, so not even a process killed during the copy
// leaves a part behind; elsewhere it has a hidden temporary name, removed on
// failure.
class NewFile {
 public:
  NewFile(const std::string& folder, const std::string& targetName)
      : stem_(folder + "/." + targetName.substr(0, kTempNameRoom) + ".qz") {
    fd_ = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0) return;
    temp_ = stem_ + "XXXXXX";
    fd_ = mkostemp(temp_.data(), O_CLOEXEC);
    if (fd_ < 0) temp_.clear();
  }
  ~NewFile() {
    if (fd_ >= 0) close(fd_);
    if (!temp_.empty()) unlink(temp_.c_str());
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  int UniqueFd() const { return fd_; }

  // Gives the complete file the target name. 0 or the classic error number.
  int Publish(const std::string& target) {
    if (temp_.empty() && !LinkUnderTemporaryName()) return LastCopyError();
    const int closed = close(fd_);
    fd_ = -1;
    if (closed != 0) return LastCopyError();
    if (rename(temp_.c_str(), target.c_str()) != 0) return LastCopyError();
    temp_.clear();
    return 0;
  }

 private:
  // A nameless file can only be linked to a name that is free; the rename then
  // replaces the target in one step.
  bool LinkUnderTemporaryName() {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      std::string name = stem_ + std::to_string(getpid()) + "_" + std::to_string(++named_);
      if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        temp_ = std::move(name);
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }

  static constexpr int kNameAttempts = 100;
  static inline unsigned named_ = 0;
  std::string stem_;
  std::string temp_;
  int fd_ = -1;
};

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

int ReplaceFileAtomically(const std::string& nativeTarget, unsigned mode,
                          const std::function<int(int fd)>& write, bool durable) {
  const std::string folder = FolderOf(nativeTarget);
  NewFile file(folder, NameOf(nativeTarget));
  if (file.UniqueFd() < 0) return LastCopyError();
  int result = write(file.UniqueFd());
  if (result == 0 && fchmod(file.UniqueFd(), mode & 07777) != 0) result = LastCopyError();
  if (result == 0 && durable && fsync(file.UniqueFd()) != 0) result = LastCopyError();
  if (result == 0) result = file.Publish(nativeTarget);
  if (result == 0 && durable) result = SyncFolder(folder);
  return result;
}

int CopyFileSafely(const std::string& nativeSource, const std::string& nativeTarget,
                   const CopyOptions& options) {
  // Without waiting: a pipe opened for reading would wait for a writer.
  const UniqueFd in(open(nativeSource.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (in.Get() < 0) return LastCopyError();
  struct stat source {};
  if (fstat(in.Get(), &source) != 0) return LastCopyError();
  if (!S_ISREG(source.st_mode)) return err::kPathFileAccess;

  const std::string target = WrittenPath(nativeTarget);
  struct stat existing {};
  if (stat(target.c_str(), &existing) == 0) {
    if (SameFile(source, existing) || S_ISDIR(existing.st_mode)) return err::kPermissionDenied;
    if (GetFileAttributes(target) & fileattr::kReadOnly) return err::kPermissionDenied;
  }
  return ReplaceFileAtomically(
      target, source.st_mode,
      [&](int out) {
        if (const int failed = CopyData(in.Get(), out, source.st_size, options)) return failed;
        const struct timespec times[2] = {source.st_atim, source.st_mtim};
        return futimens(out, times) == 0 ? 0 : LastCopyError();
      },
      options.durable);
}

}  // namespace qz
