#include "platform/process/program_instances.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/ipc/ipc_folder.h"

namespace qz {
namespace {

bool IsProcessFolder(const char* name) {
  if (*name == '\0') return false;
  for (const char* c = name; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
  }
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// One byte a run, at its process id: a lock there marks the run.
bool LockByte(int fd, short type, int command, pid_t owner, struct flock& lock) {
  lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = owner;
  lock.l_len = owner == 0 ? 0 : 1;  // 0: the whole file
  return fcntl(fd, command, &lock) == 0;
}

std::optional<bool> FindOthersInRecord() {
  const std::optional<std::string> folder = InstanceFolder();
  struct stat own {};
  if (!folder || stat("/proc/self/exe", &own) != 0) return std::nullopt;
  const std::string path = *folder + "/program-" + std::to_string(own.st_dev) + "-" +
                           std::to_string(own.st_ino) + ".lock";
  // Held open for the process: closing any descriptor of the file would drop
  // the lock.
  static const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  struct flock lock {};
  if (fd < 0 || !LockByte(fd, F_WRLCK, F_SETLK, getpid(), lock)) return std::nullopt;
  // A process never conflicts with its own locks: what is found is another's.
  if (!LockByte(fd, F_WRLCK, F_GETLK, 0, lock)) return std::nullopt;
  return lock.l_type != F_UNLCK;
}

}  // namespace

bool OtherInstanceRunning() {
  struct stat own {};
  if (stat("/proc/self/exe", &own) != 0) return false;
  const std::string self = std::to_string(getpid());
  std::unique_ptr<DIR, int (*)(DIR*)> processes(opendir("/proc"), &closedir);
  if (!processes) return false;
  while (const dirent* entry = readdir(processes.get())) {
    if (!IsProcessFolder(entry->d_name) || self == entry->d_name) continue;
    struct stat other {};
    const std::string exe = std::string("/proc/") + entry->d_name + "/exe";
    if (stat(exe.c_str(), &other) == 0 && SameFile(own, other)) return true;
  }
  return false;
}

bool EnterRunAndFindOthers() {
  const std::optional<bool> found = FindOthersInRecord();
  return found ? *found : OtherInstanceRunning();
}

}  // namespace qz
