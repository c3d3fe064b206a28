#pragma once
// The sound theme's player (libcanberra), opened on the first system sound: a
// script that plays none should not load it at start.
#include <canberra.h>

#include "platform/libraries/optional_library.h"

namespace qz {

#define QZ_CANBERRA_FUNCTIONS(F)      \
  F(contextCreate, ca_context_create) \
  F(contextPlay, ca_context_play)     \
  F(contextDestroy, ca_context_destroy)
QZ_OPTIONAL_LIBRARY(CanberraFunctions, Canberra, "libcanberra.so.0", "libcanberra0",
                    QZ_CANBERRA_FUNCTIONS)

}  // namespace qz
