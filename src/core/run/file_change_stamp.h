#pragma once
// A count that moves whenever this program may have changed a file: the run loop
// moves it before every command that may write, move or delete files (or run code
// that does: programs, libraries, plug-ins, windows), and before it hands control
// to the event loop. Commands that only compute, branch and loop leave it, so a
// reader that saw a file as it stood can tell, without asking the system, that
// nothing of this program has touched the file since.
#include <cstdint>

namespace qz {

// The current count; compare two readings for equality only.
uint64_t FileChangeStamp();
// Moves the count on.
void MarkFilesMayHaveChanged();
// Moves the count on unless the command is one that cannot change files.
void NoteCommandForFileChanges(int32_t command);

}  // namespace qz
