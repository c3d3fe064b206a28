#include "system/processes/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <cerrno>
#include <thread>

#include "platform/app/core_application.h"

extern char** environ;

namespace qz {
namespace {

using Clock = std::chrono::steady_clock;

// How long a wait sleeps between its looks at the child when it cannot be told.
constexpr std::chrono::milliseconds kWaitSlice{100};
// Without a pidfd the end of a child is polled at this pace.
constexpr std::chrono::milliseconds kPollWithoutPidfd{2};
constexpr std::chrono::milliseconds kReaperInterval{250};
constexpr size_t kReadBlock = 64 * 1024;

// The children started and left running: reaped when they end.
struct Reaper {
  std::vector<pid_t> children;
  QPointer<QTimer> timer;
};

Reaper& TheReaper() {
  static Reaper reaper;
  return reaper;
}

void StartReaperTimer() {
  Reaper& reaper = TheReaper();
  if (reaper.timer) return;
  QCoreApplication* application = Application();
  if (!application) return;
  reaper.timer = new QTimer(application);
  QObject::connect(reaper.timer, &QTimer::timeout, [] {
    if (ReapFinishedChildren() == 0 && TheReaper().timer) TheReaper().timer->stop();
  });
  reaper.timer->start(kReaperInterval);
}

void HandOver(pid_t pid) {
  TheReaper().children.push_back(pid);
  if (TheReaper().timer) {
    if (!TheReaper().timer->isActive()) TheReaper().timer->start(kReaperInterval);
  } else {
    StartReaperTimer();
  }
}

int OpenPidfd(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

// Sleeps until fd is readable or the time is up.
void AwaitReadable(int fd, std::chrono::milliseconds limit) {
  pollfd entry{fd, POLLIN, 0};
  poll(&entry, 1, static_cast<int>(limit.count()));
}

std::vector<char*> ArgumentPointers(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  pointers.reserve(argv.size() + 1);
  for (const std::string& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// The child starts with every signal at its default and none blocked, whatever
// the run time itself ignores or blocks.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    posix_spawnattr_init(&attributes_);
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes_, &all);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  const posix_spawnattr_t* Get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  // Standard input from /dev/null; output and error into the pipe's write end
  // when asked for, else to /dev/null.
  void Capture(int writeEnd, bool output, bool errors) {
    posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    Route(STDOUT_FILENO, output ? writeEnd : -1);
    Route(STDERR_FILENO, errors ? writeEnd : -1);
  }
  const posix_spawn_file_actions_t* Get() const { return &actions_; }

 private:
  void Route(int stream, int writeEnd) {
    if (writeEnd >= 0) {
      posix_spawn_file_actions_adddup2(&actions_, writeEnd, stream);
    } else {
      posix_spawn_file_actions_addopen(&actions_, stream, "/dev/null", O_WRONLY, 0);
    }
  }

  posix_spawn_file_actions_t actions_;
};

}  // namespace

int32_t ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 0;
}

size_t ReapFinishedChildren() {
  std::vector<pid_t>& children = TheReaper().children;
  std::erase_if(children, [](pid_t pid) {
    int status = 0;
    const pid_t result = waitpid(pid, &status, WNOHANG);
    return result == pid || (result < 0 && errno == ECHILD);
  });
  return children.size();
}

ChildProcess::ChildProcess(const SpawnRequest& request) {
  ReapFinishedChildren();
  if (request.argv.empty() || request.argv[0].empty()) {
    error_ = ENOENT;
    return;
  }
  int pipeEnds[2] = {-1, -1};
  FileActions actions;
  if (request.captureOutput || request.captureErrors) {
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
      error_ = errno;
      return;
    }
    actions.Capture(pipeEnds[1], request.captureOutput, request.captureErrors);
  }
  SpawnAttributes attributes;
  std::vector<char*> argv = ArgumentPointers(request.argv);
  pid_t pid = 0;
  const int result =
      request.searchPath
          ? posix_spawnp(&pid, argv[0], actions.Get(), attributes.Get(), argv.data(), environ)
          : posix_spawn(&pid, argv[0], actions.Get(), attributes.Get(), argv.data(), environ);
  if (pipeEnds[1] >= 0) close(pipeEnds[1]);
  if (result != 0) {
    error_ = result;
    if (pipeEnds[0] >= 0) close(pipeEnds[0]);
    return;
  }
  pid_ = pid;
  output_ = pipeEnds[0];
  pidfd_ = OpenPidfd(pid);
}

ChildProcess::~ChildProcess() {
  if (output_ >= 0) close(output_);
  if (pidfd_ >= 0) close(pidfd_);
  if (pid_ > 0 && !reaped_ && !Reap(WNOHANG)) HandOver(pid_);
}

bool ChildProcess::Reap(int options) {
  if (reaped_) return true;
  int status = 0;
  const pid_t result = waitpid(pid_, &status, options);
  if (result != pid_) return false;
  reaped_ = true;
  exitCode_ = ExitCodeOf(status);
  return true;
}

std::optional<int32_t> ChildProcess::Wait(const WaitHooks& hooks,
                                          std::optional<std::chrono::milliseconds> limit) {
  if (!Started()) return std::nullopt;
  const Clock::time_point deadline = limit ? Clock::now() + *limit : Clock::time_point::max();
  while (true) {
    hooks.letEventsRun();
    if (Reap(WNOHANG)) return exitCode_;
    if (hooks.stopRequested()) return std::nullopt;
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return std::nullopt;
    const auto slice = std::min<std::chrono::milliseconds>(
        kWaitSlice, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) +
                        std::chrono::milliseconds(1));
    if (pidfd_ >= 0) {
      AwaitReadable(pidfd_, slice);
    } else {
      std::this_thread::sleep_for(std::min(slice, kPollWithoutPidfd));
    }
  }
}

std::string ChildProcess::ReadOutput(const WaitHooks& hooks) {
  std::string output;
  if (output_ < 0) return output;
  fcntl(output_, F_SETFL, fcntl(output_, F_GETFL) | O_NONBLOCK);
  // On the heap: the waits below may run event routines on top of this frame.
  std::vector<char> block(kReadBlock);
  while (true) {
    const ssize_t count = read(output_, block.data(), block.size());
    if (count > 0) {
      output.append(block.data(), static_cast<size_t>(count));
      continue;
    }
    if (count == 0) break;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) break;
    hooks.letEventsRun();
    if (hooks.stopRequested()) break;
    AwaitReadable(output_, kWaitSlice);
  }
  close(output_);
  output_ = -1;
  return output;
}

}  // namespace qz
