#pragma once
// The base of the menu items' command identifiers (gMenuIdBase), which the
// program entry keeps; the program installs the reader at start-up.
#include <cstdint>
#include <functional>

#include "platform/runtime.h"

namespace qz {

struct MenuIdBaseHook {
  std::function<int16_t()> gMenuIdBase = [] { return int16_t{0}; };
};

inline MenuIdBaseHook& MenuIds() { return CurrentState<MenuIdBaseHook>(); }

}  // namespace qz
