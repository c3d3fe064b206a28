#pragma once
// The message, input and properties boxes, the beep and the default pointer of
// the dialog service, as the display shows them.

namespace qz {

void RegisterMessageBoxes();

}  // namespace qz
