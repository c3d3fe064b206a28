#include "support/pty_device.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

namespace qz::test {

PtyDevice::PtyDevice() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
  char name[128] = {};
  if (ptsname_r(master_, name, sizeof name) != 0) return;
  path_ = name;
  slave_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) return;
  termios state{};
  tcgetattr(slave_, &state);
  cfmakeraw(&state);
  tcsetattr(slave_, TCSANOW, &state);
}

PtyDevice::~PtyDevice() {
  stop_ = true;
  if (recorder_.joinable()) recorder_.join();
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
}

void PtyDevice::Send(std::string_view bytes) const {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = write(master_, bytes.data() + done, bytes.size() - done);
    if (count > 0) {
      done += static_cast<size_t>(count);
      continue;
    }
    // A full queue that nobody reads for five seconds ends the sending.
    pollfd request{master_, POLLOUT, 0};
    if (count < 0 && errno != EAGAIN) return;
    if (poll(&request, 1, 5000) <= 0) return;
  }
}

void PtyDevice::Record() {
  recorder_ = std::thread([this] {
    while (!stop_) {
      pollfd request{master_, POLLIN, 0};
      if (poll(&request, 1, 20) <= 0 || !(request.revents & POLLIN)) continue;
      // Read and filed under one lock, so bytes are either still waiting on
      // the master side or already filed (SentBytes relies on it).
      std::lock_guard lock(mutex_);
      char buffer[4096];
      const ssize_t count = read(master_, buffer, sizeof buffer);
      if (count <= 0) continue;
      const Clock::time_point now = Clock::now();
      for (ssize_t i = 0; i < count; ++i) received_.push_back({buffer[i], now});
    }
  });
}

std::string PtyDevice::Sent() {
  std::string text;
  for (const Received& received : SentBytes()) text += received.byte;
  return text;
}

std::vector<PtyDevice::Received> PtyDevice::SentBytes() {
  // The pseudo-terminal hands bytes on to the master side from a kernel work
  // queue, so what the run time wrote just before it ended can still be on its
  // way (under load for a good while): wait until nothing more comes.
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
  size_t seen = static_cast<size_t>(-1);
  while (Clock::now() < deadline) {
    {
      std::lock_guard lock(mutex_);
      pollfd pending{master_, POLLIN, 0};
      const bool waiting = master_ >= 0 && poll(&pending, 1, 0) > 0;
      if (received_.size() == seen && !waiting) break;
      seen = received_.size();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::lock_guard lock(mutex_);
  return received_;
}

termios PtyDevice::LineState() const {
  termios state{};
  tcgetattr(slave_, &state);
  return state;
}

void PtyDevice::Unplug() {
  stop_ = true;
  if (recorder_.joinable()) recorder_.join();
  close(master_);
  master_ = -1;
}

}  // namespace qz::test
