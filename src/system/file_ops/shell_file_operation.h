#pragma once
// Our own form of the classic shell file operation: move, copy, delete or rename
// a file or folder (the source's name may hold "*" and "?"), asking the user as
// the shell asked unless told not to. A delete with "allow undo" goes to the
// freedesktop trash (file_ops/trash.h); without it, a folder goes with all it
// holds, except the folders no deletion may empty (system/folders/folders.h). Copies go
// through CopyFileSafely, so a target is never left half written; a rename never
// replaces another file. No progress window is shown; the title is not used.
#include <cstdint>
#include <string>

namespace qz {

namespace shellop {
inline constexpr int32_t kMove = 1;
inline constexpr int32_t kCopy = 2;
inline constexpr int32_t kDelete = 3;
inline constexpr int32_t kRename = 4;
// Flags.
inline constexpr int32_t kNoConfirmation = 0x10;
inline constexpr int32_t kAllowUndo = 0x40;
// The result when the user said no.
inline constexpr int32_t kAborted = -1;
}  // namespace shellop

// Script paths; one trailing separator of each is dropped. 0 when done, -1 when
// the user declined, else the classic error number of the first failure.
int32_t ShellFileOperation(int32_t function, std::string source, std::string target, int32_t flags,
                           const std::string& progressTitle = {});

}  // namespace qz
