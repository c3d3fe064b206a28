#include "system/files/file_io.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <random>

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

constexpr mode_t kTemporaryMode = 0600;
constexpr const char* kFixedTemporary = "QZTEMP";
constexpr int kRandomNameAttempts = 100;

// A temporary file of a writer under the lock that a killed writer left: only
// the user's own regular file of that name is taken away.
void RemoveLeftOver(const std::string& temporary) {
  struct stat info;
  if (lstat(temporary.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid()) {
    unlink(temporary.c_str());
  }
}

int MakeFixedFile(const std::string& temporary) {
  return open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
              kTemporaryMode);
}

int MakeRandomFile(const std::string& stem, std::string& temporary) {
  temporary = stem + "XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) temporary.clear();
  return fd;
}

// Names a nameless file stem + six random letters, as mkostemp would.
bool NameRandom(int fd, const std::string& stem, std::string& temporary) {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  for (int attempt = 0; attempt < kRandomNameAttempts; ++attempt) {
    std::string name = stem;
    for (int letter = 0; letter < 6; ++letter) name += kLetters[random() % kLetters.size()];
    if (NameFile(fd, name)) {
      temporary = std::move(name);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// Opens a regular file for reading, a symbolic link followed, and fills info;
// -1 (errno set, EINVAL for anything but a regular file) otherwise. Without
// O_NONBLOCK the open of a pipe would wait for a writer; a regular file ignores
// the flag.
int OpenRegularFile(const std::string& nativePath, struct stat& info) {
  const int fd = open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

}  // namespace

void FileHandle::Reset(int fd) {
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
}

ReadStatus ReadFileBounded(const std::string& nativePath, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  struct stat info;
  FileHandle file(OpenRegularFile(nativePath, info));
  if (!file.Valid()) {
    return errno == ENOENT || errno == ENOTDIR ? ReadStatus::kMissing : ReadStatus::kFailed;
  }
  if (static_cast<size_t>(info.st_size) > maxBytes) return ReadStatus::kTooLarge;
  // One byte more than the size lets the read that finds the end need no larger
  // buffer; a file that grows meanwhile (or a /proc file, whose size is 0) is read
  // on to its end, within the bound.
  size_t filled = 0;
  bytes.resize(static_cast<size_t>(info.st_size) + 1);
  for (;;) {
    if (filled == bytes.size()) {
      if (filled > maxBytes) break;
      bytes.resize(std::min(std::max(filled * 2, kReadChunk), maxBytes + 1));
    }
    const ssize_t n = read(file.Get(), bytes.data() + filled, bytes.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) break;
      bytes.clear();
      return ReadStatus::kFailed;
    }
    filled += static_cast<size_t>(n);
  }
  if (filled > maxBytes) {
    bytes.clear();
    return ReadStatus::kTooLarge;
  }
  bytes.resize(filled);
  return ReadStatus::kOk;
}

bool WriteRefused(const std::string& nativePath) {
  struct stat info;
  return stat(nativePath.c_str(), &info) == 0 && WriteRefused(nativePath, info);
}

bool WriteRefused(const std::string& nativePath, const struct stat& info) {
  return HasReadOnlyAttribute(info) ||
         faccessat(AT_FDCWD, nativePath.c_str(), W_OK, AT_EACCESS) != 0;
}

bool HasReadOnlyAttribute(const struct stat& info) { return (info.st_mode & S_IWUSR) == 0; }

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

std::string FolderOf(const std::string& nativePath) {
  const size_t slash = nativePath.rfind('/');
  if (slash == std::string::npos) return ".";
  return nativePath.substr(0, slash == 0 ? 1 : slash);
}

std::string_view WithoutExtension(std::string_view nativePath) {
  const size_t slash = nativePath.rfind('/');
  const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  const size_t dot = nativePath.rfind('.');
  return dot != std::string_view::npos && dot >= nameStart ? nativePath.substr(0, dot) : nativePath;
}

int OpenNamelessFile(const std::string& folder) {
  return open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kTemporaryMode);
}

bool NamelessUnsupported(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

bool NameFile(int fd, const std::string& path) {
  // Without the right to link by descriptor alone, through the descriptor's
  // entry in /proc.
  if (linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return true;
  if (errno == EEXIST) return false;
  const std::string entry = "/proc/self/fd/" + std::to_string(fd);
  return linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool ReplaceFile(const std::string& nativePath, std::string_view bytes, mode_t newFileMode,
                 WriterLock lock) {
  // A symbolic link stays: its target gets the new content, in the old mode.
  std::string target = nativePath;
  struct stat old;
  bool exists = lstat(nativePath.c_str(), &old) == 0;
  if (exists && S_ISLNK(old.st_mode)) {
    const std::unique_ptr<char, decltype(&free)> resolved(realpath(nativePath.c_str(), nullptr),
                                                          free);
    if (resolved) target = resolved.get();
    exists = resolved && stat(target.c_str(), &old) == 0;
  }
  // Only a file is replaced: exchanging names with a folder would put the folder
  // aside under the temporary name.
  if (exists && !S_ISREG(old.st_mode)) return false;
  mode_t mode = newFileMode;
  if (exists) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode &= ~mask;
  }
  std::string folder;
  std::string name;
  SplitNative(target, folder, name);
  if (name.empty()) return false;
  const std::string stem = folder + "/." + name + ".";
  std::string temporary = lock == WriterLock::kHeld ? stem + kFixedTemporary : std::string();
  if (!temporary.empty()) RemoveLeftOver(temporary);
  FileHandle file(OpenNamelessFile(folder));
  const bool nameless = file.Valid();
  if (!nameless) {
    if (!NamelessUnsupported(errno)) return false;
    if (!temporary.empty()) file.Reset(MakeFixedFile(temporary));
    // The fixed name held by someone else's file: a random one.
    if (!file.Valid()) file.Reset(MakeRandomFile(stem, temporary));
    if (!file.Valid()) return false;
  }
  bool done = fchmod(file.Get(), mode) == 0 && WriteAll(file.Get(), bytes);
  bool named = !nameless;
  if (done && nameless) {
    named = !temporary.empty() && NameFile(file.Get(), temporary);
    if (!named) named = NameRandom(file.Get(), stem, temporary);
    done = named;
  }
  done = close(file.Get()) == 0 && done;
  file.Release();
  done = done && SwapIn(temporary, target);
  if (!done && named) unlink(temporary.c_str());
  return done;
}

}  // namespace qz
