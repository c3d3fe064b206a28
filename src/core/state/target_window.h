#pragma once
// The foreign window found last by the window search, and how deep below the
// desktop it sits (1 a top-level window, 2 its child, ...). Every search of the
// foreign-window command, the window loop, the window wait, the window pictures
// and the window category writes them; a search without a text reads them. The
// run preparation and the window loop's first pass set the window to 0.
#include <cstdint>

#include "platform/runtime.h"

namespace qz {

struct TargetWindowRecord {
  int64_t gTargetWnd = 0;
  int32_t gTargetDepth = 0;
};

inline int64_t& gTargetWnd() { return CurrentState<TargetWindowRecord>().gTargetWnd; }
inline int32_t& gTargetDepth() { return CurrentState<TargetWindowRecord>().gTargetDepth; }

}  // namespace qz
