#include "platform/files/bounded_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <thread>

#include "platform/process/stop_signals.h"

namespace qz {
namespace {

constexpr auto kTick = std::chrono::milliseconds(20);
constexpr long kNanosPerMilli = 1000 * 1000;

// The tick's signal only breaks the wait: its handler does nothing and is set
// without SA_RESTART, so the lock call returns EINTR.
int TickSignal() { return SIGRTMIN; }

void OnTick(int) {}

void InstallTickHandler() {
  static const bool installed = [] {
    struct sigaction action = {};
    action.sa_handler = OnTick;
    sigemptyset(&action.sa_mask);
    return sigaction(TickSignal(), &action, nullptr) == 0;
  }();
  static_cast<void>(installed);
}

// A timer that signals this thread alone, every tick while armed. It is armed
// only for the lock call itself: once Disarm has returned no tick is pending
// any more, so no other call of the program is ever broken by one. It repeats
// because a single tick can be spent without breaking the call: heard before
// the call has started to wait (a busy machine runs the thread late), or heard
// together with a stop signal whose handler restarts the call.
class TickTimer {
 public:
  TickTimer() {
    struct sigevent event = {};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = TickSignal();
    event._sigev_un._tid = gettid();  // glibc names no field for it
    valid_ = timer_create(CLOCK_MONOTONIC, &event, &timer_) == 0;
  }
  TickTimer(const TickTimer&) = delete;
  TickTimer& operator=(const TickTimer&) = delete;
  ~TickTimer() {
    if (valid_) timer_delete(timer_);
  }
  bool Valid() const { return valid_; }
  void Arm() { Set(kTick.count() * kNanosPerMilli); }
  void Disarm() { Set(0); }

 private:
  void Set(long nanos) {
    struct itimerspec time = {};
    time.it_value.tv_nsec = nanos;
    time.it_interval.tv_nsec = nanos;
    timer_settime(timer_, 0, &time, nullptr);
  }

  timer_t timer_ = {};
  bool valid_ = false;
};

// One tick's wait for the lock: in the kernel while a timer can break it, else
// a look after a tick's sleep. True when taken; false with errno set.
bool WaitOneTick(int fd, TickTimer& timer) {
  if (!timer.Valid()) {
    std::this_thread::sleep_for(kTick);
    return flock(fd, LOCK_EX | LOCK_NB) == 0;
  }
  timer.Arm();
  const int result = flock(fd, LOCK_EX);
  const int error = errno;
  timer.Disarm();
  errno = error;
  return result == 0;
}

}  // namespace

int OpenLockFile(const std::string& path, mode_t mode) {
  return open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
              mode);
}

LockWait LockExclusiveWithin(int fd, std::chrono::milliseconds bound) {
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return LockWait::kTaken;
  if (errno != EWOULDBLOCK) return LockWait::kFailed;
  InstallTickHandler();
  TickTimer timer;
  const auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    // No tick is armed here: the end a stop signal starts may run script code.
    PollStopSignal();
    if (std::chrono::steady_clock::now() >= deadline) return LockWait::kTimedOut;
    if (WaitOneTick(fd, timer)) return LockWait::kTaken;
    if (errno != EINTR && errno != EWOULDBLOCK) return LockWait::kFailed;
  }
}

}  // namespace qz
