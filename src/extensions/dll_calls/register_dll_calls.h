#pragma once
// Puts the library calls behind the extension service's entries, through which
// the run start, the program end and the SYSTEM category reach them.

namespace qz {

void RegisterDllCalls();

}  // namespace qz
