#include "system/files/file_turn.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/files/bounded_lock.h"
#include "platform/ipc/ipc_folder.h"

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

// The private folder, looked up once: every write asks for it. Looked up again
// when it went away meanwhile.
std::optional<std::string> PrivateFolder(bool again = false) {
  static std::optional<std::string> folder = InstanceFolder();
  if (again) folder = InstanceFolder();
  return folder;
}

// Opens the lock file, made when missing; a symbolic link or a folder in its
// place is refused (ELOOP, EISDIR). -1 with errno set.
int OpenTurnFile(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
              0600);
}

void Say(const std::string& nativePath, const std::string& why) {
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

// The folder's turn file opened (-1 with errno set when it cannot be), or
// nothing without a private folder. One that went away meanwhile (a session's
// end) is looked up anew.
std::optional<int> OpenTurn(const struct stat& folder, std::string& turnFile) {
  for (const bool again : {false, true}) {
    const std::optional<std::string> privateFolder = PrivateFolder(again);
    if (!privateFolder) continue;
    turnFile = *privateFolder + TurnFileName(folder);
    const int fd = OpenTurnFile(turnFile);
    if (fd >= 0 || errno != ENOENT || again) return fd;
  }
  SayNoTurns();
  return std::nullopt;
}

}  // namespace

FileTurn::FileTurn(const std::string& nativePath) {
  const std::optional<struct stat> folder = RealFolder(nativePath);
  std::string turnFile;
  const std::optional<int> fd = folder ? OpenTurn(*folder, turnFile) : std::nullopt;
  if (!fd) {
    granted_ = true;  // nothing to take turns on
    return;
  }
  handle_.Reset(*fd);
  if (!handle_.Valid()) {
    Say(nativePath, "the turn file " + turnFile + " cannot be used: " + std::strerror(errno));
    return;
  }
  switch (LockExclusiveWithin(handle_.Get(), kTurnWait)) {
    case LockWait::kTaken:
      granted_ = true;
      break;
    case LockWait::kTimedOut:
      Say(nativePath, "another program of this user has held the turn to write in its folder for " +
                          std::to_string(kTurnWait.count() / 1000) + " s");
      break;
    case LockWait::kFailed:
      Say(nativePath, "the turn file " + turnFile + " cannot be locked: " + std::strerror(errno));
      break;
  }
}

}  // namespace qz
