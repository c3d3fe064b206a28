#include "system/files/file_turn.h"

#include <errno.h>
#include <stdlib.h>
#include <sys/file.h>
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

namespace qz {
namespace {

// The folder that really holds the file, as its device and inode: a symbolic
// link naming the file is followed to its target's folder; links among the
// folders on the way the system follows itself.
std::optional<struct stat> RealFolder(const std::string& nativePath) {
  std::string folder = FolderOf(nativePath);
  struct stat info;
  if (lstat(nativePath.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    const std::unique_ptr<char, decltype(&free)> target(realpath(nativePath.c_str(), nullptr),
                                                        free);
    if (target) folder = FolderOf(target.get());
  }
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  return info;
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
    const int fd = OpenLockFile(turnFile, 0600);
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
  const std::optional<struct stat> folder = RealFolder(nativePath);
  if (!folder) {
    granted_ = true;  // the write fails by itself
    return;
  }
  file_ = KeptTurnFile(*folder);
  if (!file_ || !file_->Valid() || TurnFileRemoved(*file_)) {
    std::string turnFile;
    const std::optional<int> fd = OpenTurn(*folder, turnFile);
    if (!fd) {
      granted_ = true;  // no turns without a private folder
      return;
    }
    if (*fd < 0) {
      if (file_) file_->Reset();
      SayNotWritten(nativePath,
                    "the turn file " + turnFile + " cannot be used: " + std::strerror(errno));
      return;
    }
    if (file_) {
      file_->Reset(*fd);
    } else {
      file_ = &KeepTurnFile(*folder, *fd);
    }
  }
  Wait(nativePath);
}

FileTurn::~FileTurn() {
  if (granted_ && file_) flock(file_->Get(), LOCK_UN);
}

void FileTurn::Wait(const std::string& nativePath) {
  switch (LockExclusiveWithin(file_->Get(), kTurnWait)) {
    case LockWait::kTaken:
      granted_ = true;
      break;
    case LockWait::kTimedOut:
      SayNotWritten(nativePath,
                    "another program of this user has held the turn to write in its folder for " +
                        std::to_string(kTurnWait.count() / 1000) + " s");
      break;
    case LockWait::kFailed:
      SayNotWritten(nativePath, std::string("the turn cannot be taken: ") + std::strerror(errno));
      break;
  }
}

}  // namespace qz
