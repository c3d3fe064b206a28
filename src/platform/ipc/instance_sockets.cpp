#include "platform/ipc/instance_sockets.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/ipc/ipc_folder.h"

namespace qz {
namespace {

std::optional<long> SocketPid(std::string_view name) {
  long pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  if (error != std::errc() || end != name.data() + name.size() || pid <= 0) return std::nullopt;
  return pid;
}

// Whether the entry is a socket, a link to one included; the listing's own
// type spares a look at the file unless it names a link or no type.
bool IsSocket(const dirent& entry, const std::string& path) {
  if (entry.d_type == DT_SOCK) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// Calls visit(pid, path) for each socket of another process in the instance
// folder, after removing it when its process is gone (visit is then not called).
// Read with the C library's listing: a start looks at the folder every time.
template <class Visit>
void VisitLiveSockets(Visit visit) {
  const std::optional<std::string> folder = InstanceFolder();
  if (!folder) return;
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder->c_str()), closedir);
  if (!listing) return;
  const long own = getpid();
  while (const dirent* entry = readdir(listing.get())) {
    const std::optional<long> pid = SocketPid(entry->d_name);
    if (!pid || *pid == own) continue;
    const std::string path = *folder + "/" + entry->d_name;
    if (!IsSocket(*entry, path)) continue;
    if (StaleSocket(*pid)) {
      unlink(path.c_str());
      continue;
    }
    visit(*pid, path);
  }
}

}  // namespace

bool StaleSocket(long pid) { return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

std::vector<InstanceSocket> OtherInstances() {
  struct Found {
    InstanceSocket socket;
    std::pair<time_t, long> started;  // when the socket was last written
  };
  std::vector<Found> found;
  VisitLiveSockets([&found](long pid, const std::string& path) {
    struct stat info {};
    const std::pair<time_t, long> started =
        stat(path.c_str(), &info) == 0
            ? std::pair<time_t, long>(info.st_mtim.tv_sec, info.st_mtim.tv_nsec)
            : std::pair<time_t, long>(std::numeric_limits<time_t>::min(), 0);
    found.push_back({{pid, path}, started});
  });
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.started > b.started; });
  std::vector<InstanceSocket> sockets;
  sockets.reserve(found.size());
  for (Found& each : found) sockets.push_back(std::move(each.socket));
  return sockets;
}

void RemoveStaleSockets() {
  VisitLiveSockets([](long, const std::string&) {});
}

}  // namespace qz
