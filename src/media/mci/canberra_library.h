#pragma once
// The sound theme's player (libcanberra), opened on the first system sound: a
// script that plays none should not load it at start.
#include <canberra.h>

namespace qz {

struct CanberraFunctions {
  decltype(&ca_context_create) contextCreate = nullptr;
  decltype(&ca_context_play) contextPlay = nullptr;
  decltype(&ca_context_destroy) contextDestroy = nullptr;
};

// The library's functions; nullptr when it is missing (said once on stderr).
const CanberraFunctions* Canberra();

}  // namespace qz
