#include "extensions/script_languages/script_watchdog.h"

#include <utility>

namespace qz {

ScriptWatchdog::ScriptWatchdog(int limitMs, std::function<void()> interrupt)
    : interrupt_(std::move(interrupt)),
      remaining_(std::chrono::milliseconds(limitMs)),
      deadline_(Clock::now() + remaining_) {
  if (limitMs >= 0) thread_ = std::thread([this] { Watch(); });
}

ScriptWatchdog::~ScriptWatchdog() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ScriptWatchdog::Pause() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (pauses_++ == 0) remaining_ = deadline_ - Clock::now();
  }
  wake_.notify_all();
}

void ScriptWatchdog::Resume() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (pauses_ == 0 || --pauses_ > 0) return;
    deadline_ = Clock::now() + remaining_;
  }
  wake_.notify_all();
}

bool ScriptWatchdog::Fired() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return fired_;
}

void ScriptWatchdog::Watch() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!ending_) {
    if (pauses_ > 0) {
      wake_.wait(lock);
      continue;
    }
    if (wake_.wait_until(lock, deadline_) == std::cv_status::timeout && pauses_ == 0 &&
        !ending_ && Clock::now() >= deadline_) {
      fired_ = true;
      interrupt_();
      return;
    }
  }
}

}  // namespace qz
