#include "platform/ipc/ipc_folder.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <cstdlib>

namespace qz {

bool SafeInstanceFolder(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode)) return false;  // a symlink is no folder under lstat
  if (info.st_uid != getuid()) return false;
  return (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::optional<std::string> InstanceFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string path;
  if (runtime && *runtime) {
    path = std::string(runtime) + "/quazor";
  } else {
    path = QDir::tempPath().toStdString() + "/quazor-" + std::to_string(getuid());
  }
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  if (!SafeInstanceFolder(path)) return std::nullopt;
  return path;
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
