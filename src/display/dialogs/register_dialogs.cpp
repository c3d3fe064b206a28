#include "display/dialogs/register_dialogs.h"

#include "display/dialogs/common_dialog_faces.h"
#include "display/dialogs/message_boxes.h"

namespace qz {

void RegisterDisplayDialogs() {
  RegisterMessageBoxes();
  RegisterCommonDialogFaces();
}

}  // namespace qz
