#pragma once
// gMouseButton: the button of the last mouse-down on a script window or one of
// its elements (1 left, 2 right, 4 middle); the window layer writes it, the
// single keywords MAUSKNOPF and MAUSTASTE read it.
#include <cstdint>

#include "platform/runtime.h"

namespace qz {

struct MouseButtonRecord {
  int16_t gMouseButton = 0;
};

inline int16_t& gMouseButton() { return CurrentState<MouseButtonRecord>().gMouseButton; }

}  // namespace qz
