#pragma once
// How the control-flow commands end the run-loop invocation that runs them.
#include "core/run/run_loop.h"

namespace qz {

// The run loop is left after this line, with its end steps.
inline void LeaveRunLoop() {
  if (RunInvocation* invocation = CurrentInvocation()) invocation->Exit = LineExit::kLeave;
}

}  // namespace qz
