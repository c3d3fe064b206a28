#pragma once
// Locking the drawing of one window of this program, as scripts do around many
// changes: one window at a time is locked; locking another unlocks the first,
// and unlocking frees whichever is locked.
#include <cstdint>

namespace qz {

// handle 0 (or a handle of no own window) unlocks.
void LockWindowRedraw(int64_t handle);
// The window locked now; 0 when none.
int64_t LockedWindow();

}  // namespace qz
