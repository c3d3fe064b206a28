#include "platform/ipc/ipc_folder.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <QSysInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/files/start_facts.h"
#include "platform/files/xdg_folders.h"

namespace qz {

namespace {

// Why the folder at the path may not be used; "" when it may.
std::string InstanceFolderRefusal(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return "it cannot be read";
  if (S_ISLNK(info.st_mode)) return "it is a symbolic link";
  if (!S_ISDIR(info.st_mode)) return "it is no folder";
  if (info.st_uid != getuid()) return "it belongs to another user";
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) return "it is open to others";
  return {};
}

// Makes the folder when it is missing; nothing when it may not be used.
std::optional<std::string> UsableFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  const std::string refusal = InstanceFolderRefusal(path);
  if (refusal.empty()) return path;
  // Said once a run.
  static std::atomic<bool> said = false;
  if (!said.exchange(true)) {
    std::fprintf(stderr, "quazor: %s: not used for messages between programs: %s\n", path.c_str(),
                 refusal.c_str());
  }
  return std::nullopt;
}

// The system's temporary folder as Qt names it (TMPDIR, else /tmp, its ".."
// taken away by name, then its links resolved; "" when it does not exist),
// read without Qt's file code, which a start need not load.
std::string SystemTempFolder() {
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string named = tmpdir && *tmpdir ? tmpdir : "/tmp";
  // Most names have no "." or ".." and no doubled "/" to take away.
  const bool plain = named.front() == '/' && named.find("/.") == std::string::npos &&
                     named.find("//") == std::string::npos;
  const std::string cleaned =
      plain ? named : std::filesystem::path(named).lexically_normal().string();
  char* real = realpath(cleaned.c_str(), nullptr);
  if (!real) return {};
  std::string folder(real);
  std::free(real);
  return folder;
}

// The folder in the user's cache folder, made with the cache folder when a
// fresh home has none yet; named after the machine, since a home may be shared
// between machines while a socket serves its own machine only.
std::optional<std::string> CacheInstanceFolder() {
  const std::string cache = XdgBaseFolder("XDG_CACHE_HOME", ".cache");
  if (cache.empty()) return std::nullopt;
  mkdir(cache.c_str(), 0700);
  std::string host = QSysInfo::machineHostName().toStdString();
  std::replace(host.begin(), host.end(), '/', '_');
  return UsableFolder(cache + "/quazor-" + host);
}

std::optional<std::string> ChooseInstanceFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return UsableFolder(std::string(runtime) + "/quazor");
  // The temp folder is open to every user: a folder another user made there
  // under our name first is passed over for one only the user can make.
  // A temporary folder that does not exist is passed over (not taken for the
  // file system's root).
  const std::string temp = SystemTempFolder();
  if (temp.empty()) return CacheInstanceFolder();
  if (std::optional<std::string> usable =
          UsableFolder(temp + "/quazor-" + std::to_string(getuid()))) {
    return usable;
  }
  return CacheInstanceFolder();
}

}  // namespace

bool SafeInstanceFolder(const std::string& path) { return InstanceFolderRefusal(path).empty(); }

std::optional<std::string> InstanceFolder() {
  // The start asks twice: for its lock and to clear the sockets of ended runs.
  static StartFact<std::optional<std::string>> fact;
  return fact.Get(ChooseInstanceFolder);
}

std::string OwnSocketPath() {
  const std::optional<std::string> folder = InstanceFolder();
  return folder ? *folder + "/" + std::to_string(getpid()) : std::string();
}

namespace {

std::optional<ucred> PeerCredentials(int socketDescriptor) {
  struct ucred credentials {};
  socklen_t size = sizeof credentials;
  if (getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
      size != sizeof credentials) {
    return std::nullopt;
  }
  return credentials;
}

}  // namespace

bool PeerIsSameUser(int socketDescriptor) {
  const std::optional<ucred> credentials = PeerCredentials(socketDescriptor);
  return credentials && credentials->uid == getuid();
}

long PeerProcessId(int socketDescriptor) {
  const std::optional<ucred> credentials = PeerCredentials(socketDescriptor);
  return credentials ? credentials->pid : 0;
}

}  // namespace qz
