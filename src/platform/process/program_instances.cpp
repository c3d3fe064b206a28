#include "platform/process/program_instances.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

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

}  // namespace qz
