#pragma once
// gLastMessage: the last window message that a script window or the service
// window passed on to a label ("Message_Empfang_<n>"), read by the MESSAGE
// category. The window layer writes it.
#include <cstdint>

#include "platform/runtime.h"

namespace qz {

struct LastMessageRecord {
  uint32_t Number = 0;
  int64_t LParam = 0;
  int64_t WParam = 0;
};

inline LastMessageRecord& LastMessage() { return Rt().Get<LastMessageRecord>(); }

}  // namespace qz
