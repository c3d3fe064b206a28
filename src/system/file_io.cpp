#include "system/file_io.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace qz {
namespace {

constexpr size_t kReadChunk = 64 * 1024;

// The folder part of a path ("." for a bare name) and the file name.
void SplitNative(const std::string& path, std::string& folder, std::string& name) {
  const size_t slash = path.rfind('/');
  folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// Puts the temporary file in place of the target: the names are exchanged and the
// old file, now under the temporary name, removed. Where the target is missing or
// the file system cannot exchange names, a rename does it.
bool SwapIn(const std::string& temporary, const std::string& target) {
  if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    unlink(temporary.c_str());
    return true;
  }
  return rename(temporary.c_str(), target.c_str()) == 0;
}

}  // namespace

void FileHandle::Reset(int fd) {
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
}

FileBytes ReadFileBounded(const std::string& nativePath, size_t maxBytes) {
  FileBytes result;
  FileHandle file(open(nativePath.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.Valid()) {
    result.status =
        errno == ENOENT || errno == ENOTDIR ? ReadStatus::kMissing : ReadStatus::kFailed;
    return result;
  }
  struct stat info;
  if (fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return result;
  if (static_cast<size_t>(info.st_size) > maxBytes) {
    result.status = ReadStatus::kTooLarge;
    return result;
  }
  std::vector<char> chunk(kReadChunk);
  for (;;) {
    const ssize_t n = read(file.Get(), chunk.data(), chunk.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return result;
    }
    if (n == 0) break;
    if (result.bytes.size() + static_cast<size_t>(n) > maxBytes) {
      result.bytes.clear();
      result.status = ReadStatus::kTooLarge;
      return result;
    }
    result.bytes.append(chunk.data(), static_cast<size_t>(n));
  }
  result.status = ReadStatus::kOk;
  return result;
}

bool WriteAll(int fd, std::string_view bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<size_t>(n);
  }
  return true;
}

bool ReplaceFile(const std::string& nativePath, std::string_view bytes, mode_t newFileMode) {
  // A symbolic link stays: its target gets the new content.
  std::unique_ptr<char, decltype(&free)> resolved(realpath(nativePath.c_str(), nullptr), free);
  const std::string target = resolved ? std::string(resolved.get()) : nativePath;
  std::string folder;
  std::string name;
  SplitNative(target, folder, name);
  if (name.empty()) return false;
  std::string temporary = folder + "/." + name + ".XXXXXX";
  FileHandle file(mkostemp(temporary.data(), O_CLOEXEC));
  if (!file.Valid()) return false;
  struct stat old;
  mode_t mode = newFileMode;
  if (stat(target.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode &= ~mask;
  }
  bool done = fchmod(file.Get(), mode) == 0 && WriteAll(file.Get(), bytes);
  done = close(file.Get()) == 0 && done;
  file.Release();
  done = done && SwapIn(temporary, target);
  if (!done) unlink(temporary.c_str());
  return done;
}

}  // namespace qz
