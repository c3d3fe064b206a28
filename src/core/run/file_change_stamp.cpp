#include "core/run/file_change_stamp.h"

#include <atomic>

namespace qz {
namespace {

// Process-wide: a file is the same file for every run time in the process.
std::atomic<uint64_t> gFileChangeCount{0};

}  // namespace

uint64_t FileChangeStamp() { return gFileChangeCount.load(std::memory_order_relaxed); }

void MarkFilesMayHaveChanged() { gFileChangeCount.fetch_add(1, std::memory_order_relaxed); }

}  // namespace qz
