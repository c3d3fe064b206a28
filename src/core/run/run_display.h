#pragma once
// What the start and the end of a run ask of the display: the screen's
// resolution for the conversions between units, and the default mouse pointer
// back. The display layer fills the entries when it is loaded
// (display/run/register_run_display.h); until then there is no screen to
// measure and no pointer to reset, and each does nothing.
#include <functional>

#include "platform/runtime.h"

namespace qz {

struct RunDisplayHooks {
  // Hands the resolution of the primary screen to SetScreenResolution.
  std::function<void()> takeScreenMetrics = [] {};
  // The mouse pointer back to the default one, and visible.
  std::function<void()> resetMousePointer = [] {};
};

inline RunDisplayHooks& RunDisplay() { return CurrentState<RunDisplayHooks>(); }

}  // namespace qz
