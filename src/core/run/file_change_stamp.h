#pragma once
// A count that moves whenever this program may have changed a file: the run loop
// moves it before every command that may write, move or delete files (or run code
// that does: programs, libraries, plug-ins, windows), and before it hands control
// to the event loop. Commands that only compute, branch and loop leave it, so a
// reader that saw a file as it stood can tell, without asking the system, that
// nothing of this program has touched the file since.
#include <cstdint>

#include "model/script/command_numbers.h"

namespace qz {

// The current count; compare two readings for equality only.
uint64_t FileChangeStamp();
// Moves the count on.
void MarkFilesMayHaveChanged();
// Commands that compute, branch, loop and read files, and nothing else (a
// return only closes its scope and hands its value back, which every script
// function call does). A reference they expand may call script code: its lines
// come through the run loop and move the count themselves.
inline bool LeavesFilesAlone(int32_t command) {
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
    case kReturnCommand:
    case kReadFileCommand:
    case kVariableSetCommand:
      return true;
    default:
      return false;
  }
}

// Moves the count on unless the command is one that cannot change files. Inline:
// the run loop asks before every line.
inline void NoteCommandForFileChanges(int32_t command) {
  if (!LeavesFilesAlone(command)) MarkFilesMayHaveChanged();
}

}  // namespace qz
