#include "system/file_write/replacement_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/fault.h"
#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "system/folders/temp_folder.h"

namespace qz {
namespace {

constexpr size_t kFlushBytes = 256 * 1024;
constexpr int kLastNumber = 99;
constexpr size_t kStoredAttributesBytes = 64;
// Marks a temporary file of ours while it has its name, so that one left by a
// program killed at that moment can be told from a user's own file of the name.
constexpr const char* kTemporaryMark = "user.quazor.temporary";
constexpr char kMarkValue = '1';

void Mark(int fd) { fsetxattr(fd, kTemporaryMark, &kMarkValue, 1, 0); }

bool Marked(const std::string& path) {
  char value = 0;
  return getxattr(path.c_str(), kTemporaryMark, &value, 1) == 1 && value == kMarkValue;
}

// Takes away the marked temporary files of the target that killed writers left.
// The caller holds the folder's lock, so no temporary file of the target is in
// use; names are taken in order, so the first free one ends the search.
void RemoveLeftOvers(const std::string& target) {
  for (int number = 0; number <= kLastNumber; ++number) {
    const std::string name = TemporaryName(target, number);
    struct stat info;
    if (lstat(name.c_str(), &info) != 0) return;
    if (S_ISREG(info.st_mode) && info.st_uid == geteuid() && Marked(name)) unlink(name.c_str());
  }
}

// The file a path names: a symbolic link's target, so the link stays a link.
std::string FollowLink(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  const std::unique_ptr<char, decltype(&free)> resolved(realpath(path.c_str(), nullptr), free);
  return resolved ? std::string(resolved.get()) : path;
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Gives the new version what the old file carries beside its bytes.
void TakeOver(const std::string& target, int fd) {
  struct stat old;
  if (stat(target.c_str(), &old) != 0) {
    fchmod(fd, NewFileMode());
    return;
  }
  // The owner first (only a privileged user may give the file away; otherwise
  // the group at most), then the mode, which a change of owner may clear bits of.
  if (fchown(fd, old.st_uid, old.st_gid) != 0) {
    static_cast<void>(fchown(fd, static_cast<uid_t>(-1), old.st_gid));
  }
  // The stored attributes before the mode: only who may write a file stores them.
  char stored[kStoredAttributesBytes];
  const ssize_t size = getxattr(target.c_str(), kStoredAttributesName, stored, sizeof stored);
  if (size > 0) fsetxattr(fd, kStoredAttributesName, stored, static_cast<size_t>(size), 0);
  fchmod(fd, old.st_mode & 07777);
}

bool AnyTemporaryNameFree(const std::string& target) {
  struct stat info;
  for (int number = 0; number <= kLastNumber; ++number) {
    if (lstat(TemporaryName(target, number).c_str(), &info) != 0 && errno == ENOENT) return true;
  }
  return false;
}

}  // namespace

std::string TemporaryName(const std::string& nativeTarget, int number) {
  std::string stem(WithoutExtension(nativeTarget));
  if (number == 0) return stem + ".TMP";
  char suffix[8];
  std::snprintf(suffix, sizeof suffix, ".T%02d", number);
  return stem + suffix;
}

ReplacementFile::~ReplacementFile() { Discard(); }

void ReplacementFile::Discard() {
  file_.Reset();
  nameless_ = false;
  inPlaceTarget_.Reset();
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

int ReplacementFile::Create(const std::string& nativeTarget) {
  Discard();
  target_ = FollowLink(nativeTarget);
  RemoveLeftOvers(target_);
  file_.Reset(OpenNamelessFile(FolderOf(target_)));
  if (file_.Valid()) {
    // The name is given at the end, but a write that could get none fails now.
    if (!AnyTemporaryNameFree(target_)) {
      file_.Reset();
      return error_ = err::kFileExists;
    }
    nameless_ = true;
    TakeOver(target_, file_.Get());
    return error_ = 0;
  }
  if (!NamelessUnsupported(errno)) return error_ = CreateFailed(errno);
  for (int number = 0; number <= kLastNumber; ++number) {
    const std::string name = TemporaryName(target_, number);
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      file_.Reset(fd);
      temporary_ = name;
      Mark(fd);
      TakeOver(target_, fd);
      return error_ = 0;
    }
    if (errno != EEXIST) return error_ = CreateFailed(errno);
  }
  return error_ = err::kFileExists;
}

int ReplacementFile::CreateFailed(int error) {
  // A missing folder is "path not found", as the target's folder is what fails.
  if (error == ENOENT) return err::kPathNotFound;
  // A folder the user may not write, while the file itself may be written.
  if (error == EACCES || error == EPERM) return StartInPlace();
  return ErrnoToError(error);
}

int ReplacementFile::NameNameless() {
  Mark(file_.Get());
  for (int number = 0; number <= kLastNumber; ++number) {
    const std::string name = TemporaryName(target_, number);
    if (NameFile(file_.Get(), name)) {
      temporary_ = name;
      return 0;
    }
    if (errno != EEXIST) return ErrnoToError(errno);
  }
  return err::kFileExists;
}

int ReplacementFile::StartInPlace() {
  inPlaceTarget_.Reset(open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!inPlaceTarget_.Valid()) return ErrnoToError(errno);
  // The new version waits in a nameless scratch file of the temporary folder
  // until it is complete, as an edit still reads the target meanwhile.
  const std::optional<std::string> folder = MapPath(GetTempFolder());
  std::string scratch = folder.value_or("/tmp/") + "quazor-XXXXXX";
  file_.Reset(mkostemp(scratch.data(), O_CLOEXEC));
  if (!file_.Valid()) {
    inPlaceTarget_.Reset();
    return ErrnoToError(errno);
  }
  unlink(scratch.c_str());
  return 0;
}

int ReplacementFile::CopyInPlace() {
  const int target = inPlaceTarget_.Get();
  if (ftruncate(target, 0) != 0) return ErrnoToError(errno);
  std::string piece(kFlushBytes, '\0');
  off_t offset = 0;
  for (;;) {
    const ssize_t n = pread(file_.Get(), piece.data(), piece.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrnoToError(errno);
    if (n == 0) break;
    if (!WriteAll(target, std::string_view(piece.data(), static_cast<size_t>(n)))) {
      return ErrnoToError(errno);
    }
    offset += n;
  }
  return 0;
}

int ReplacementFile::Flush() {
  if (error_ == 0 && !WriteAll(file_.Get(), buffer_)) error_ = ErrnoToError(errno);
  buffer_.clear();
  return error_;
}

int ReplacementFile::Write(std::string_view bytes) {
  if (error_ != 0) return error_;
  buffer_.append(bytes);
  return buffer_.size() >= kFlushBytes ? Flush() : 0;
}

int ReplacementFile::Close() {
  if (!file_.Valid()) return error_ = error_ != 0 ? error_ : err::kBadFileNameOrNumber;
  // In place the scratch file stays open: PutInPlace copies from it; a nameless
  // file stays open until it has its name.
  if (Flush() == 0 && !InPlace() && !nameless_) {
    const int fd = file_.Get();
    file_.Release();
    if (close(fd) != 0) error_ = ErrnoToError(errno);
  }
  return error_;
}

int ReplacementFile::PutInPlace() {
  if (error_ == 0 && InPlace()) {
    error_ = CopyInPlace();
    const int target = inPlaceTarget_.Get();
    inPlaceTarget_.Release();
    if (close(target) != 0 && error_ == 0) error_ = ErrnoToError(errno);
    if (error_ == 0) {
      file_.Reset();
      return 0;
    }
  } else if (error_ == 0 && nameless_) {
    error_ = NameNameless();
    if (error_ == 0 && rename(temporary_.c_str(), target_.c_str()) != 0) {
      error_ = ErrnoToError(errno);
    }
    if (error_ == 0) fremovexattr(file_.Get(), kTemporaryMark);
  } else if (error_ == 0) {
    removexattr(temporary_.c_str(), kTemporaryMark);
    if (rename(temporary_.c_str(), target_.c_str()) != 0) error_ = ErrnoToError(errno);
  }
  if (error_ != 0) {
    Discard();
    return error_;
  }
  temporary_.clear();
  file_.Reset();
  nameless_ = false;
  return 0;
}

int ReplacementFile::Commit() {
  if (Close() != 0) {
    Discard();
    return error_;
  }
  return PutInPlace();
}

}  // namespace qz
