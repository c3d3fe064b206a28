// The bounded lock wait: a wait for a lock somebody else holds ends by its
// bound, even when signals come while it waits, and a released lock is taken.
#include "platform/files/bounded_lock.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "support/temp_tree.h"

namespace qz {
namespace {

using namespace std::chrono_literals;

class BoundedLock : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = tree_.Path("sperre");
    holder_ = OpenLockFile(path_, 0600);
    ASSERT_GE(holder_, 0);
    ASSERT_EQ(flock(holder_, LOCK_EX), 0);
  }
  void TearDown() override { Release(); }
  void Release() {
    if (holder_ >= 0) close(holder_);
    holder_ = -1;
  }

  test::TempTree tree_;
  std::string path_;
  int holder_ = -1;
};

TEST_F(BoundedLock, AHeldLockIsWaitedForUntilTheBoundAndAReleasedOneIsTaken) {
  const int fd = OpenLockFile(path_, 0600);
  ASSERT_GE(fd, 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(LockExclusiveWithin(fd, 100ms), LockWait::kTimedOut);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);

  auto waiting = std::async(std::launch::async, [fd] { return LockExclusiveWithin(fd, 10s); });
  std::this_thread::sleep_for(50ms);
  Release();
  EXPECT_EQ(waiting.get(), LockWait::kTaken);
  close(fd);
}

// A handler that takes longer than the wait's tick, set with SA_RESTART as the
// stop signals' handler is: the tick is then heard while no lock call runs, and
// the kernel restarts the interrupted lock call. A busy machine that runs the
// woken waiter late does the same to the stop signal's handler.
void SlowRestartingHandler(int) {
  const auto until = std::chrono::steady_clock::now() + 60ms;
  while (std::chrono::steady_clock::now() < until) {
  }
}

TEST_F(BoundedLock, AWaitEndsByItsBoundWhenASignalsHandlerOutlastsATick) {
  struct sigaction action = {};
  struct sigaction before = {};
  action.sa_handler = SlowRestartingHandler;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(sigaction(SIGUSR1, &action, &before), 0);

  const int fd = OpenLockFile(path_, 0600);
  ASSERT_GE(fd, 0);
  std::promise<pthread_t> started;
  auto waiting = std::async(std::launch::async, [fd, &started] {
    started.set_value(pthread_self());
    return LockExclusiveWithin(fd, 300ms);
  });
  const pthread_t waiter = started.get_future().get();
  for (int i = 0; i < 3; ++i) {
    std::this_thread::sleep_for(50ms);
    if (waiting.wait_for(0s) == std::future_status::ready) break;
    pthread_kill(waiter, SIGUSR1);
  }
  const bool ended = waiting.wait_for(10s) == std::future_status::ready;
  if (!ended) Release();  // lets the hanging wait take the lock and go
  const LockWait result = waiting.get();
  close(fd);
  sigaction(SIGUSR1, &before, nullptr);
  EXPECT_TRUE(ended) << "the wait outlived its bound until the lock was released";
  EXPECT_EQ(result, LockWait::kTimedOut);
}

// Byte locks are the process's: another process holds one, so the test's
// process waits for that byte alone, and takes it once the holder is gone.
TEST_F(BoundedLock, AByteAnotherProcessHoldsIsWaitedForAndTheOthersAreFree) {
  constexpr off_t kHeld = off_t{1} << 39;
  const int fd = OpenLockFile(path_, 0600, LockAccess::kBytes);
  ASSERT_GE(fd, 0);
  int ready[2];
  int go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool taken = LockByteWithin(fd, kHeld, 0ms) == LockWait::kTaken;
    char byte = taken ? '1' : '0';
    static_cast<void>(write(ready[1], &byte, 1));
    static_cast<void>(read(go[0], &byte, 1));  // until the test lets it end
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, '1');
  EXPECT_EQ(LockByteWithin(fd, kHeld, 100ms), LockWait::kTimedOut);
  EXPECT_EQ(LockByteWithin(fd, kHeld + 1, 0ms), LockWait::kTaken);
  EXPECT_EQ(LockByteWithin(fd, 0, 0ms), LockWait::kTaken);
  UnlockByte(fd, kHeld + 1);
  UnlockByte(fd, 0);
  auto waiting = std::async(std::launch::async, [fd] { return LockByteWithin(fd, kHeld, 10s); });
  std::this_thread::sleep_for(50ms);
  static_cast<void>(write(go[1], &byte, 1));
  EXPECT_EQ(waiting.get(), LockWait::kTaken);
  int status = 0;
  waitpid(child, &status, 0);
  for (const int end : {ready[0], ready[1], go[0], go[1], fd}) close(end);
}

// A file open for reading only takes no byte lock: the failure is told, not
// waited for.
TEST_F(BoundedLock, AByteLockNeedsTheFileOpenForWriting) {
  const int fd = OpenLockFile(path_, 0600);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(LockByteWithin(fd, 1, 10s), LockWait::kFailed);
  close(fd);
}

}  // namespace
}  // namespace qz
