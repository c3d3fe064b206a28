#pragma once
// A copy of the probe program (tests/programs/child_probe.cpp) that keeps running
// until the test ends it: a process of the test's own to find, list, reprioritise
// and end. The destructor kills and reaps it.
#include <sys/types.h>

#include <memory>
#include <string>

namespace qz {
class ChildProcess;
}

namespace qz::test {

class HeldProbe {
 public:
  // program: the probe itself, or a copy of it under another name.
  explicit HeldProbe(const std::string& program = QUAZOR_CHILD_PROBE);
  ~HeldProbe();
  HeldProbe(const HeldProbe&) = delete;
  HeldProbe& operator=(const HeldProbe&) = delete;

  pid_t Pid() const;
  // The nice value of its main thread; the wait status code once it ended.
  int Nice() const;
  // Waits up to a few seconds for its end; its exit code (128 + signal), -1
  // while it still runs.
  int WaitForEnd();

 private:
  std::unique_ptr<ChildProcess> child_;
};

}  // namespace qz::test
