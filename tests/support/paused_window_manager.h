#pragma once
// A window manager busy for a while, as on a loaded machine: the window
// manager of the test display (the process of that name started with this
// DISPLAY) is stopped while the object lives and goes on when it goes, also when
// the test fails in between.
#include <sys/types.h>

namespace qz::test {

class PausedWindowManager {
 public:
  PausedWindowManager();
  ~PausedWindowManager();
  PausedWindowManager(const PausedWindowManager&) = delete;
  PausedWindowManager& operator=(const PausedWindowManager&) = delete;

  // False when no window manager of this display was found or stopped.
  bool Paused() const { return pid_ > 0; }

 private:
  pid_t pid_ = 0;
};

}  // namespace qz::test
