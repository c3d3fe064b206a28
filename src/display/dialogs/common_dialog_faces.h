#pragma once
// The file, folder, colour and font dialogs of the dialog service as the
// display shows them.

namespace qz {

void RegisterCommonDialogFaces();

}  // namespace qz
