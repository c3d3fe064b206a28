#include "system/serial/com_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>

#include "platform/runtime.h"
#include "system/serial/com_port_device.h"
#include "system/serial/line_setting.h"

namespace qz {
namespace {

constexpr int kByteWaitMs = 10;
constexpr size_t kReadBlockBytes = 4096;
// While bytes wait in the buffer, the events run this often rather than before
// each byte: a window stays alive and a stop request ends the read all the same.
constexpr std::chrono::milliseconds kEventsStep{5};

// The kernel's second terminal state (its termios2), whose rate is a number when
// the rate bits say so; declared here because the kernel's header clashes with
// the C library's terminal header.
struct KernelLineState {
  tcflag_t c_iflag;
  tcflag_t c_oflag;
  tcflag_t c_cflag;
  tcflag_t c_lflag;
  cc_t c_line;
  cc_t c_cc[19];
  speed_t c_ispeed;
  speed_t c_ospeed;
};
constexpr unsigned long kGetLineState = _IOR('T', 0x2A, KernelLineState);
constexpr unsigned long kSetLineState = _IOW('T', 0x2B, KernelLineState);
constexpr tcflag_t kRateIsNumber = 0010000;  // the kernel's BOTHER

// The rate of a line setting that termios has no constant for goes through the
// kernel's second terminal state, where the rate is a number.
bool SetArbitraryRate(int fd, uint32_t rate) {
  KernelLineState state{};
  if (ioctl(fd, kGetLineState, &state) != 0) return false;
  state.c_cflag = (state.c_cflag & ~CBAUD) | kRateIsNumber;
  state.c_ispeed = rate;
  state.c_ospeed = rate;
  return ioctl(fd, kSetLineState, &state) == 0;
}

std::optional<int> OpenComTerminal(const std::string& device) {
  const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  if (!isatty(fd) || ioctl(fd, TIOCEXCL) != 0) {
    close(fd);
    return std::nullopt;
  }
  if (fd == 0) {  // 0 means "closed" in the port's state
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 1);
    close(fd);
    if (moved < 0) return std::nullopt;
    return moved;
  }
  return fd;
}

// The state read from the port, made raw and changed by the setting; errors of
// the state calls are not reported, as the port is open and usable.
void ApplyComSetting(int fd, std::string_view setting) {
  ::termios state{};
  if (tcgetattr(fd, &state) != 0) return;
  MakeRawLine(state);
  const uint32_t arbitraryRate =
      setting.empty() ? 0 : ApplyLineSetting(state, SplitLineSetting(setting));
  tcsetattr(fd, TCSANOW, &state);
  if (arbitraryRate != 0) SetArbitraryRate(fd, arbitraryRate);
}

enum class ByteWait { kByte, kNone, kGone };

// The next byte of the port's buffer, which is filled with what the device has
// sent when it is empty (waiting at most one step for it).
ByteWait NextByte(ComPortState& port, char& byte) {
  if (port.taken >= port.received.size()) {
    pollfd request{port.gComPort, POLLIN, 0};
    const int ready = poll(&request, 1, kByteWaitMs);
    if (ready < 0) return errno == EINTR ? ByteWait::kNone : ByteWait::kGone;
    if (ready == 0) return ByteWait::kNone;
    port.received.resize(kReadBlockBytes);
    const ssize_t got = read(port.gComPort, port.received.data(), kReadBlockBytes);
    port.received.resize(got > 0 ? static_cast<size_t>(got) : 0);
    port.taken = 0;
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return ByteWait::kNone;
    if (got <= 0) return ByteWait::kGone;  // end of file, an I/O error or a hang-up: unplugged
  }
  byte = port.received[port.taken++];
  return ByteWait::kByte;
}

// The exclusive hold stays on the device while any other program has it open,
// so it is taken back before the port closes.
void ReleasePort(int fd) {
  ioctl(fd, TIOCNXCL);
  close(fd);
}

bool PortStillOpen(int fd, uint64_t opening) {
  return ComPort().gComPort == fd && ComPort().opening == opening;
}

std::string ReplyWithoutLineBreak(std::string reply) {
  if (!reply.empty() && reply.back() == '\n') reply.pop_back();
  if (!reply.empty() && reply.back() == '\r') reply.pop_back();
  return reply;
}

}  // namespace

ComPortState::~ComPortState() {
  if (gComPort > 0) ReleasePort(gComPort);
}

ComPortState& ComPort() { return CurrentState<ComPortState>(); }

int16_t OpenComPort(std::string_view port, std::string_view setting) {
  ComPortState& state = ComPort();
  if (state.gComPort > 0) return 0;
  const std::optional<std::string> device = ComPortDevice(port);
  const std::optional<int> fd = device ? OpenComTerminal(*device) : std::nullopt;
  if (!fd) {
    state.gComPort = -1;
    return -1;
  }
  state.gComPort = *fd;
  ++state.opening;
  ApplyComSetting(*fd, setting);
  return 0;
}

std::string ReadComPort(int32_t maxLen, std::string_view endText, double timeoutSeconds,
                        const WaitHooks& hooks) {
  ComPortState& port = ComPort();
  const int fd = port.gComPort;
  if (fd <= 0) return {};
  const uint64_t opening = port.opening;
  const auto start = std::chrono::steady_clock::now();
  const std::chrono::duration<double> limit(timeoutSeconds);
  auto eventsRan = start - kEventsStep;
  std::string reply;
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    if (port.taken >= port.received.size() || now - eventsRan >= kEventsStep) {
      hooks.letEventsRun();
      eventsRan = now;
    }
    if (hooks.stopRequested() || !PortStillOpen(fd, opening)) return reply;
    if (timeoutSeconds > 0 && now - start >= limit) return {};
    char byte = 0;
    const ByteWait wait = NextByte(port, byte);
    if (wait == ByteWait::kGone) return reply;
    if (wait == ByteWait::kNone) continue;
    reply += byte;
    if (maxLen > 0 && reply.size() >= static_cast<size_t>(maxLen)) return reply;
    if (!endText.empty()) {
      if (reply.ends_with(endText)) return reply;
    } else if (byte == '\n') {
      return ReplyWithoutLineBreak(std::move(reply));
    }
  }
}

int32_t WriteComPort(std::string_view text, const WaitHooks& hooks) {
  const int fd = ComPort().gComPort;
  if (fd <= 0) return 0;
  const uint64_t opening = ComPort().opening;
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = write(fd, text.data() + written, text.size() - written);
    if (count > 0) {
      written += static_cast<size_t>(count);
      continue;
    }
    if (count < 0 && errno != EAGAIN && errno != EINTR) break;
    pollfd request{fd, POLLOUT, 0};
    poll(&request, 1, kByteWaitMs);
    hooks.letEventsRun();
    if (hooks.stopRequested() || !PortStillOpen(fd, opening)) break;
  }
  return static_cast<int32_t>(written);
}

void CloseComPort() {
  ComPortState& state = ComPort();
  if (state.gComPort > 0) ReleasePort(state.gComPort);
  state.gComPort = 0;
  state.received.clear();
  state.taken = 0;
}

}  // namespace qz
