#pragma once
// How the dialog service answers boxes right now, for the dialogs that live
// beside it: automated (answers file and log, no box shown) or by the user.
#include "platform/dialogs/dialog_log.h"

namespace qz {

// The answers file and log of the process, read at first use.
DialogAutomation& ActiveDialogAutomation();
// True when boxes are answered without the user (see dialogs.h).
bool DialogsAutomated();

}  // namespace qz
