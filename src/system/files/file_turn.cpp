#include "system/files/file_turn.h"

#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/files/bounded_lock.h"
#include "platform/ipc/ipc_folder.h"
#include "platform/runtime.h"
#include "platform/system_error.h"

namespace qz {
namespace {

// A folder's device and inode (links on its way followed); none when it is no
// folder.
std::optional<struct stat> FolderStatus(const std::string& folder) {
  struct stat info;
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  return info;
}

bool SameFolder(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

std::optional<struct stat> FileStatus(const std::string& nativePath) {
  struct stat info;
  if (stat(nativePath.c_str(), &info) != 0) return std::nullopt;
  return info;
}

// The byte of the folder's turn file that stands for a file: a hash of its
// name without the extension (FNV-1a), within 2^40 bytes. Names that meet in a
// byte only take turns with each other.
off_t TurnByte(const std::string& nativePath) {
  const std::string_view path = WithoutExtension(nativePath);
  const std::string_view stem = path.substr(path.rfind('/') + 1);
  uint64_t hash = 14695981039346656037ull;
  for (const char c : stem) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  constexpr uint64_t kBytes = uint64_t{1} << 40;
  return static_cast<off_t>(hash % kBytes);
}

std::string TurnFileName(const struct stat& folder) {
  return "/turn-" + std::to_string(folder.st_dev) + "-" + std::to_string(folder.st_ino) + ".lock";
}

void SayNotWritten(const std::string& nativePath, const std::string& why) {
  std::fprintf(stderr, "quazor: %s: not written: %s\n", nativePath.c_str(), why.c_str());
}

// Without a private folder (refused, said on stderr) no turns are taken: the
// writes of every program still go through.
void SayNoTurns() {
  static bool said = false;
  if (!said) {
    said = true;
    std::fprintf(stderr,
                 "quazor: no private folder: programs writing files of one folder do not "
                 "take turns\n");
  }
}

// The turn files of the folders written last, kept open: a write then only
// locks and unlocks one, which keeps appends about as fast as without turns.
// The private folder is looked up once, as every write asks for it.
struct TurnFiles {
  struct Entry {
    dev_t device = 0;
    ino_t inode = 0;
    std::unique_ptr<FileHandle> file;
  };
  static constexpr size_t kKept = 16;
  std::vector<Entry> entries;
  size_t nextReplaced = 0;
  bool privateFolderKnown = false;
  std::optional<std::string> privateFolder;
  std::chrono::steady_clock::time_point nextRemovalLook{};
};

TurnFiles& Turns() { return CurrentState<TurnFiles>(); }

// Looked up again when asked: it went away meanwhile.
const std::optional<std::string>& PrivateFolder(bool again) {
  TurnFiles& turns = Turns();
  if (again || !turns.privateFolderKnown) {
    turns.privateFolder = InstanceFolder();
    turns.privateFolderKnown = true;
  }
  return turns.privateFolder;
}

// The folder's turn file opened (-1 with errno set when it cannot be), or
// nothing without a private folder. One that went away meanwhile (a session's
// end) is looked up anew.
std::optional<int> OpenTurn(const struct stat& folder, std::string& turnFile) {
  for (const bool again : {false, true}) {
    const std::optional<std::string>& privateFolder = PrivateFolder(again);
    if (!privateFolder) continue;
    turnFile = *privateFolder + TurnFileName(folder);
    const int fd = OpenLockFile(turnFile, 0600, LockAccess::kBytes);
    if (fd >= 0 || errno != ENOENT || again) return fd;
  }
  SayNoTurns();
  return std::nullopt;
}

FileHandle* KeptTurnFile(const struct stat& folder) {
  for (TurnFiles::Entry& entry : Turns().entries) {
    if (entry.device == folder.st_dev && entry.inode == folder.st_ino) return entry.file.get();
  }
  return nullptr;
}

FileHandle& KeepTurnFile(const struct stat& folder, int fd) {
  TurnFiles& kept = Turns();
  TurnFiles::Entry entry{folder.st_dev, folder.st_ino, std::make_unique<FileHandle>(fd)};
  if (kept.entries.size() < TurnFiles::kKept) {
    kept.entries.push_back(std::move(entry));
    return *kept.entries.back().file;
  }
  TurnFiles::Entry& replaced = kept.entries[kept.nextReplaced];
  kept.nextReplaced = (kept.nextReplaced + 1) % TurnFiles::kKept;
  replaced = std::move(entry);
  return *replaced.file;
}

// A kept turn file that was removed (with the private folder, at a session's
// end) no longer meets the other programs. Looked at once a second at most: a
// look costs as much as a small append.
bool TurnFileRemoved(const FileHandle& file) {
  constexpr auto kLookInterval = std::chrono::seconds(1);
  std::chrono::steady_clock::time_point& nextLook = Turns().nextRemovalLook;
  const auto now = std::chrono::steady_clock::now();
  if (now < nextLook) return false;
  nextLook = now + kLookInterval;
  struct stat info;
  return fstat(file.Get(), &info) != 0 || info.st_nlink == 0;
}

}  // namespace

FileTurn::FileTurn(const std::string& nativePath) {
  std::optional<struct stat> folder = FolderStatus(FolderOf(nativePath));
  if (!folder) {
    granted_ = true;  // the write fails by itself
    return;
  }
  if (!Take(*folder, nativePath)) return;
  // Whether the name is a symbolic link is looked at in the turn, where no
  // writer of the folder puts another file in its place: the status read then
  // serves the whole write.
  struct stat info;
  if (lstat(nativePath.c_str(), &info) != 0) return;
  nameFound_ = true;
  if (!S_ISLNK(info.st_mode)) {
    status_ = info;
    return;
  }
  // The turn of a linked file is the file's in its real folder.
  const std::unique_ptr<char, decltype(&free)> real(realpath(nativePath.c_str(), nullptr), free);
  const std::optional<struct stat> target =
      real ? FolderStatus(FolderOf(real.get())) : std::nullopt;
  if (target && (!SameFolder(*target, *folder) || TurnByte(real.get()) != byte_)) {
    Release();
    if (!Take(*target, real.get())) return;
  }
  status_ = FileStatus(nativePath);
}

FileTurn::~FileTurn() { Release(); }

void FileTurn::Release() {
  if (locked_) UnlockByte(locked_->Get(), byte_);
  locked_ = nullptr;
}

bool FileTurn::Take(const struct stat& folder, const std::string& nativePath) {
  granted_ = false;
  heldElsewhere_ = false;
  byte_ = TurnByte(nativePath);
  FileHandle* file = KeptTurnFile(folder);
  if (!file || !file->Valid() || TurnFileRemoved(*file)) {
    std::string turnFile;
    const std::optional<int> fd = OpenTurn(folder, turnFile);
    if (!fd) {
      granted_ = true;  // no turns without a private folder
      return true;
    }
    if (*fd < 0) {
      if (file) file->Reset();
      SayNotWritten(nativePath,
                    "the turn file " + turnFile + " cannot be used: " + ErrnoText(errno));
      return false;
    }
    if (file) {
      file->Reset(*fd);
    } else {
      file = &KeepTurnFile(folder, *fd);
    }
  }
  switch (LockByteWithin(file->Get(), byte_, kTurnWait)) {
    case LockWait::kTaken:
      locked_ = file;
      granted_ = true;
      break;
    case LockWait::kTimedOut:
      heldElsewhere_ = true;
      SayNotWritten(nativePath, "another program of this user has held the turn to write it for " +
                                    std::to_string(kTurnWait.count() / 1000) + " s");
      break;
    case LockWait::kFailed:
      SayNotWritten(nativePath, std::string("the turn cannot be taken: ") + ErrnoText(errno));
      break;
  }
  return granted_;
}

}  // namespace qz
