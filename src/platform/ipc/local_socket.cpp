#include "platform/ipc/local_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace qz {
namespace {

constexpr int kBacklog = 50;
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

}  // namespace

UniqueFd ListenOwnerOnly(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return UniqueFd();
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd.Valid()) return UniqueFd();
  // Linux gives the socket file the mode of the socket itself (less the umask),
  // so the file is never open to others, not even between bind and chmod; the
  // chmod keeps it so where the kernel does not.
  if (fchmod(fd.Get(), kOwnerOnly) != 0) return UniqueFd();
  if (bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    return UniqueFd();
  }
  if (chmod(path.c_str(), kOwnerOnly) != 0 || listen(fd.Get(), kBacklog) != 0) {
    unlink(path.c_str());
    return UniqueFd();
  }
  return fd;
}

UniqueFd AcceptWaiting(int listenFd) {
  while (true) {
    const int fd = accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd >= 0) return UniqueFd(fd);
    // A connection that was given up while waiting is skipped; the next may be fine.
    if (errno != EINTR && errno != ECONNABORTED) return UniqueFd();
  }
}

Transfer ReceiveSome(int fd, std::string& received, size_t limit) {
  const size_t before = received.size();
  received.resize(before + limit);
  ssize_t got = 0;
  do {
    got = recv(fd, received.data() + before, limit, MSG_DONTWAIT);
  } while (got < 0 && errno == EINTR);
  received.resize(before + (got > 0 ? static_cast<size_t>(got) : 0));
  if (got > 0) return Transfer::kMoved;
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Transfer::kWouldBlock;
  return Transfer::kEnded;
}

Transfer SendSome(int fd, std::string& unsent) {
  if (unsent.empty()) return Transfer::kMoved;
  ssize_t sent = 0;
  do {
    sent = send(fd, unsent.data(), unsent.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  if (sent > 0) {
    unsent.erase(0, static_cast<size_t>(sent));
    return Transfer::kMoved;
  }
  if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Transfer::kWouldBlock;
  return Transfer::kEnded;
}

}  // namespace qz
