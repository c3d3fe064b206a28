#include "core/run/file_change_stamp.h"

#include <atomic>

#include "model/script/command_numbers.h"

namespace qz {
namespace {

// Process-wide: a file is the same file for every run time in the process.
std::atomic<uint64_t> gFileChangeCount{0};

// Commands that compute, branch, loop and read files, and nothing else. A
// reference they expand may call script code: its lines come through the run
// loop and move the count themselves.
bool LeavesFilesAlone(int32_t command) {
  switch (command) {
    case kSkippedCommand:
    case kTextOperationCommand:
    case kElseCommand:
    case kEndIfCommand:
    case kLabelCommand:
    case kAssignCommand:
    case kIfCommand:
    case kLoopStartCommand:
    case kLoopEndCommand:
    case kReadFileCommand:
    case kVariableSetCommand:
      return true;
    default:
      return false;
  }
}

}  // namespace

uint64_t FileChangeStamp() { return gFileChangeCount.load(std::memory_order_relaxed); }

void MarkFilesMayHaveChanged() { gFileChangeCount.fetch_add(1, std::memory_order_relaxed); }

void NoteCommandForFileChanges(int32_t command) {
  if (!LeavesFilesAlone(command)) MarkFilesMayHaveChanged();
}

}  // namespace qz
