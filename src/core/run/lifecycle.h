#pragma once
// The steps that the run preparation and the program end call on the subsystems
// built on the core, in registration order (reset the target window, empty the
// animation table, ...), and the tests of what can still resume the script after
// the main run returned. Each subsystem adds its own at start-up.
#include <functional>
#include <vector>

#include "platform/runtime.h"

namespace qz {

struct LifecycleHooks {
  std::vector<std::function<void()>> onPrepareRun;
  std::vector<std::function<void()>> onStopRun;
  std::vector<std::function<void()>> onQuitProgram;
  // Release steps of the process end that have no entry of their own (extension
  // manager, open print job, the TEMPDATEI file, MIDI player, the remaining
  // extracted files); they run after the plug-ins and libraries are released.
  std::vector<std::function<void()>> onEndProgram;
  // Each tells whether something can still run script code after the main run
  // returned (an armed wait, an open script window, ...).
  std::vector<std::function<bool()>> resumeSources;
};

inline LifecycleHooks& Lifecycle() { return CurrentState<LifecycleHooks>(); }

}  // namespace qz
