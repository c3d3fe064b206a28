#include "platform/ipc/ipc_folder.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <atomic>
#include <cstdio>
#include <cstdlib>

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

}  // namespace

bool SafeInstanceFolder(const std::string& path) { return InstanceFolderRefusal(path).empty(); }

std::optional<std::string> InstanceFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string path;
  if (runtime && *runtime) {
    path = std::string(runtime) + "/quazor";
  } else {
    path = QDir::tempPath().toStdString() + "/quazor-" + std::to_string(getuid());
  }
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  if (const std::string refusal = InstanceFolderRefusal(path); !refusal.empty()) {
    // Said once: messages between programs stay off for the whole run.
    static std::atomic<bool> said = false;
    if (!said.exchange(true)) {
      std::fprintf(stderr, "quazor: %s: not used for messages between programs: %s\n", path.c_str(),
                   refusal.c_str());
    }
    return std::nullopt;
  }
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
