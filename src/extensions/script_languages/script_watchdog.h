#pragma once
// The time limit of foreign script code: a thread that interrupts the engine
// once the code has run for longer than allowed. The time a label called back
// from the code takes does not count, so the watch can be paused and resumed.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace qz {

class ScriptWatchdog {
 public:
  // interrupt is called on the watch's own thread once the limit has passed;
  // a limit below 0 never interrupts.
  ScriptWatchdog(int limitMs, std::function<void()> interrupt);
  ~ScriptWatchdog();
  ScriptWatchdog(const ScriptWatchdog&) = delete;
  ScriptWatchdog& operator=(const ScriptWatchdog&) = delete;

  void Pause();
  void Resume();
  bool Fired() const;

 private:
  using Clock = std::chrono::steady_clock;
  void Watch();

  std::function<void()> interrupt_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  Clock::duration remaining_;
  Clock::time_point deadline_;
  int pauses_ = 0;
  bool fired_ = false;
  bool ending_ = false;
  std::thread thread_;
};

// Pauses the watch for a scope (a nested label run); no watch: nothing.
class PausedWatch {
 public:
  explicit PausedWatch(ScriptWatchdog* watch) : watch_(watch) {
    if (watch_) watch_->Pause();
  }
  ~PausedWatch() {
    if (watch_) watch_->Resume();
  }
  PausedWatch(const PausedWatch&) = delete;
  PausedWatch& operator=(const PausedWatch&) = delete;

 private:
  ScriptWatchdog* watch_;
};

}  // namespace qz
