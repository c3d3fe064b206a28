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

// A lock of a file: its call, waiting or not (true when taken; false with
// errno set), and whether an errno says someone else has it.
struct LockCalls {
  int fd;
  off_t byte;  // of a byte lock
  bool (*take)(int fd, off_t byte, bool wait);
  bool (*heldElsewhere)(int error);
  bool Take(bool wait) const { return take(fd, byte, wait); }
};

// One tick's wait for the lock: in the kernel while a timer can break it, else
// a look after a tick's sleep. True when taken; false with errno set.
bool WaitOneTick(const LockCalls& lock, TickTimer& timer) {
  if (!timer.Valid()) {
    std::this_thread::sleep_for(kTick);
    return lock.Take(false);
  }
  timer.Arm();
  const bool taken = lock.Take(true);
  const int error = errno;
  timer.Disarm();
  errno = error;
  return taken;
}

LockWait TakeWithin(const LockCalls& lock, std::chrono::milliseconds bound) {
  if (lock.Take(false)) return LockWait::kTaken;
  if (!lock.heldElsewhere(errno)) return LockWait::kFailed;
  InstallTickHandler();
  TickTimer timer;
  const auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    // No tick is armed here: the end a stop signal starts may run script code.
    PollStopSignal();
    if (std::chrono::steady_clock::now() >= deadline) return LockWait::kTimedOut;
    if (WaitOneTick(lock, timer)) return LockWait::kTaken;
    if (errno != EINTR && !lock.heldElsewhere(errno)) return LockWait::kFailed;
  }
}

bool TakeFlock(int fd, off_t, bool wait) {
  return flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB) == 0;
}

bool FlockHeldElsewhere(int error) { return error == EWOULDBLOCK; }

// The kernel may also see a deadlock among record locks that is none (it
// knows processes, not threads): waited out like a lock held elsewhere.
bool RecordHeldElsewhere(int error) {
  return error == EAGAIN || error == EACCES || error == EDEADLK;
}

bool SetByteLock(int fd, off_t byte, short type, bool wait) {
  struct flock range = {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = byte;
  range.l_len = 1;
  if (fcntl(fd, wait ? F_SETLKW : F_SETLK, &range) == 0) return true;
  // A deadlock the kernel sees is answered at once: the tick's sleep keeps
  // the wait from spinning.
  if (wait && errno == EDEADLK) std::this_thread::sleep_for(kTick);
  return false;
}

bool TakeByte(int fd, off_t byte, bool wait) { return SetByteLock(fd, byte, F_WRLCK, wait); }

}  // namespace

int OpenLockFile(const std::string& path, mode_t mode, LockAccess access) {
  const int readOrWrite = access == LockAccess::kBytes ? O_RDWR : O_RDONLY;
  return open(path.c_str(), readOrWrite | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
              mode);
}

LockWait LockExclusiveWithin(int fd, std::chrono::milliseconds bound) {
  return TakeWithin({fd, 0, TakeFlock, FlockHeldElsewhere}, bound);
}

LockWait LockByteWithin(int fd, off_t byte, std::chrono::milliseconds bound) {
  return TakeWithin({fd, byte, TakeByte, RecordHeldElsewhere}, bound);
}

void UnlockByte(int fd, off_t byte) { SetByteLock(fd, byte, F_UNLCK, false); }

}  // namespace qz
