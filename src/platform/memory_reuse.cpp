#include "platform/memory_reuse.h"

#include <malloc.h>

#include <mutex>

namespace qz {
namespace {

// Blocks up to this size come from the heap and are reused; larger ones are
// mapped apart, where the page faults weigh little against the work on them.
constexpr int kOwnMappingFrom = 32 << 20;
// Free memory at the top of the heap is given back only beyond this much, so a
// script that once held a large text keeps at most this much in reserve.
constexpr int kGiveBackBeyond = 64 << 20;

}  // namespace

void KeepFreedMemoryForReuse() {
  static std::once_flag once;
  std::call_once(once, [] {
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
    mallopt(M_TRIM_THRESHOLD, kGiveBackBeyond);
  });
}

}  // namespace qz
