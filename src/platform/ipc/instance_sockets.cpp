#include "platform/ipc/instance_sockets.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/ipc/ipc_folder.h"

namespace qz {
namespace {

std::optional<long> SocketPid(const std::string& name) {
  long pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  if (error != std::errc() || end != name.data() + name.size() || pid <= 0) return std::nullopt;
  return pid;
}

// Calls visit(pid, entry) for each socket of another process in the instance
// folder, after removing it when its process is gone (visit is then not called).
template <class Visit>
void VisitLiveSockets(Visit visit) {
  const std::optional<std::string> folder = InstanceFolder();
  if (!folder) return;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(*folder, error)) {
    const std::optional<long> pid = SocketPid(entry.path().filename().string());
    if (!pid || *pid == getpid()) continue;
    std::error_code statError;
    if (!entry.is_socket(statError)) continue;
    if (StaleSocket(*pid)) {
      std::filesystem::remove(entry.path(), statError);
      continue;
    }
    visit(*pid, entry);
  }
}

}  // namespace

bool StaleSocket(long pid) { return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

std::vector<InstanceSocket> OtherInstances() {
  struct Found {
    InstanceSocket socket;
    std::filesystem::file_time_type started;
  };
  std::vector<Found> found;
  VisitLiveSockets([&found](long pid, const std::filesystem::directory_entry& entry) {
    std::error_code error;
    found.push_back({{pid, entry.path().string()}, entry.last_write_time(error)});
  });
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.started > b.started; });
  std::vector<InstanceSocket> sockets;
  sockets.reserve(found.size());
  for (Found& each : found) sockets.push_back(std::move(each.socket));
  return sockets;
}

void RemoveStaleSockets() {
  VisitLiveSockets([](long, const std::filesystem::directory_entry&) {});
}

}  // namespace qz
