#include "platform/process/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>

#include "platform/app/core_application.h"

namespace qz {
namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int kSignalExitBase = 128;

// Touched by the handler: only lock-free atomics and the pipe's write end.
std::atomic<int> gCaught{0};
std::atomic<int> gWakeFd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

struct StopState {
  std::function<void(int)> onStop;
  bool acted = false;
  int readFd = -1;
};

StopState& State() {
  static StopState state;
  return state;
}

void OnStopSignal(int signal) {
  int expected = 0;
  if (!gCaught.compare_exchange_strong(expected, signal)) _exit(kSignalExitBase + signal);
  const int saved = errno;
  const char byte = 1;
  const int fd = gWakeFd.load();
  if (fd >= 0) static_cast<void>(write(fd, &byte, 1));
  errno = saved;
}

void Drain() {
  char bytes[16];
  while (read(State().readFd, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

void CatchStopSignals(std::function<void(int signal)> onStop) {
  StopState& state = State();
  state.onStop = std::move(onStop);
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    state.readFd = ends[0];
    gWakeFd.store(ends[1]);
    // Until events flow, the run loop polls; from then on the loop wakes for it.
    WhenApplicationMade([readFd = ends[0]] {
      auto* notifier =
          new QSocketNotifier(readFd, QSocketNotifier::Read, QCoreApplication::instance());
      QObject::connect(notifier, &QSocketNotifier::activated, [] {
        Drain();
        PollStopSignal();
      });
    });
  }
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kStopSignals) sigaction(signal, &action, nullptr);
}

void PollStopSignal() {
  StopState& state = State();
  const int signal = gCaught.load();
  if (signal == 0 || state.acted || !state.onStop) return;
  state.acted = true;
  state.onStop(signal);
}

}  // namespace qz
