#pragma once
// Gives the dialog service the display's dialogs.

namespace qz {

void RegisterDisplayDialogs();

}  // namespace qz
