#pragma once
// Programs started by the run time: posix_spawn with an argument vector (never a
// shell), the standard output and error merged into one pipe when they are
// captured, and waits that let the caller's events run and end on its stop
// request. A child whose end nobody waits for is reaped in the background, so no
// started program stays behind as a zombie.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qz {

// What a wait does between its looks at the child.
struct WaitHooks {
  std::function<void()> letEventsRun = [] {};
  std::function<bool()> stopRequested = [] { return false; };
};

struct SpawnRequest {
  // Native bytes; argv[0] is the program.
  std::vector<std::string> argv;
  // Look a program name without "/" up in PATH (the launchers); otherwise argv[0]
  // is taken as the path it is.
  bool searchPath = false;
  // The streams that go into the one pipe the caller reads. When either is
  // captured, standard input and the stream not captured are /dev/null;
  // otherwise the child shares the run time's standard streams.
  bool captureOutput = false;
  bool captureErrors = false;
};

class ChildProcess {
 public:
  // Starts the program; Started() tells whether it runs.
  explicit ChildProcess(const SpawnRequest& request);
  // A child that has not been waited for is handed to the background reaper.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // The errno of a failed start (ENOENT: no such program).
  int StartError() const { return error_; }
  pid_t Pid() const { return pid_; }

  // Waits until the child ends, the hooks ask to stop or the time is up; the
  // exit code when it ended: its own code, or 128 + the signal that killed it.
  std::optional<int32_t> Wait(const WaitHooks& hooks,
                              std::optional<std::chrono::milliseconds> limit = std::nullopt);

  // Reads the captured output until the child and every program that inherited
  // its output have closed it, or the hooks ask to stop; what was read.
  std::string ReadOutput(const WaitHooks& hooks);

 private:
  bool Reap(int options);

  pid_t pid_ = 0;
  int error_ = 0;
  int output_ = -1;  // read end of the capture pipe
  int pidfd_ = -1;   // tells when the child ends; -1 where the kernel has none
  bool reaped_ = false;
  int32_t exitCode_ = 0;
};

// The exit code of a wait status: the program's code, or 128 + the signal.
int32_t ExitCodeOf(int status);

// Reaps the handed-over children that have ended; the reaper's timer calls it
// too. Returns how many are still running.
size_t ReapFinishedChildren();

}  // namespace qz
