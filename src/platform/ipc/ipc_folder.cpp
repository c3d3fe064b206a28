#include "platform/ipc/ipc_folder.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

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

// The folders that may hold the sockets, the first choice first. Without a
// runtime folder the temp folder comes first, which every user may write to: a
// folder another user planted there under our name is passed over for one in
// the user's own cache folder, named after the machine, since a home may be
// shared between machines while a socket serves its own machine only.
std::vector<std::string> InstanceFolderChoices() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return {std::string(runtime) + "/quazor"};
  std::vector<std::string> choices = {QDir::tempPath().toStdString() + "/quazor-" +
                                      std::to_string(getuid())};
  const std::string cache =
      QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation).toStdString();
  if (cache.starts_with('/')) {
    std::string host = QSysInfo::machineHostName().toStdString();
    std::replace(host.begin(), host.end(), '/', '_');
    choices.push_back(cache + "/quazor-" + host);
  }
  return choices;
}

// Makes the folder when it is missing (its parent too, as a fresh home has no
// cache folder yet; both for the user only); nothing when it may not be used.
std::optional<std::string> UsableFolder(const std::string& path) {
  mkdir(path.substr(0, path.rfind('/')).c_str(), 0700);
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

}  // namespace

bool SafeInstanceFolder(const std::string& path) { return InstanceFolderRefusal(path).empty(); }

std::optional<std::string> InstanceFolder() {
  for (const std::string& choice : InstanceFolderChoices()) {
    if (std::optional<std::string> usable = UsableFolder(choice)) return usable;
  }
  return std::nullopt;
}

std::string OwnSocketPath() {
  const std::optional<std::string> folder = InstanceFolder();
  return folder ? *folder + "/" + std::to_string(getpid()) : std::string();
}

bool PeerIsSameUser(int socketDescriptor) {
  struct ucred credentials {};
  socklen_t size = sizeof credentials;
  if (getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
  return size == sizeof credentials && credentials.uid == getuid();
}

}  // namespace qz
