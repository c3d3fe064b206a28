#include "support/held_probe.h"

#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>

#include "system/processes/child_process.h"

namespace qz::test {

HeldProbe::HeldProbe(const std::string& program) {
  setenv("QZ_PROBE_HOLD", "1", 1);
  SpawnRequest request;
  request.argv = {program};
  request.captureOutput = true;
  child_ = std::make_unique<ChildProcess>(request);
  unsetenv("QZ_PROBE_HOLD");
}

HeldProbe::~HeldProbe() {
  if (child_->Started()) kill(child_->Pid(), SIGKILL);
  WaitForEnd();
}

pid_t HeldProbe::Pid() const { return child_->Pid(); }

int HeldProbe::Nice() const { return getpriority(PRIO_PROCESS, static_cast<id_t>(child_->Pid())); }

int HeldProbe::WaitForEnd() {
  return child_->Wait(WaitHooks(), std::chrono::seconds(5)).value_or(-1);
}

}  // namespace qz::test
