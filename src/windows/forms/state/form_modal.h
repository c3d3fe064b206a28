#pragma once
// Showing a form modally: the other windows take no input while it is shown,
// and the caller waits in a nested event loop until the form is hidden or
// closed. Labels that the form's events run meanwhile are nested runs inside that
// loop; one of them may close the form itself. A program end inside the loop ends
// the process there and never comes back.
#include "windows/forms/form.h"

namespace qz::forms {

// Shows the form modally and returns once it is hidden or closed (at once when it
// cannot be shown).
void ShowModal(Form& form);

// Marks a top-level window that belongs to the program rather than to a window
// (a tray icon, the status window): it keeps taking the user's input whatever
// window is modal, a form shown modally or a box over it.
void KeepOutsideModality(QWidget& window);

}  // namespace qz::forms
