#pragma once
// Gives the layers below the display what they reach of it through hooks.

namespace qz {

// What serves every runtime of the process alike, once at start: the dialogs as
// the display shows them, the desktop palette's colours and the desktop keywords.
void InstallDisplayProviders();
// Per runtime: the providers above, the system services, the desktop and the
// run's start and end.
void RegisterDisplay();

}  // namespace qz
