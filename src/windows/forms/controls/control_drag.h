#pragma once
// Moving a control with the mouse, as a window is moved by its title bar: while
// a mouse button is held, the control follows the pointer inside its container;
// the call returns when the button is released (events run meanwhile). Without
// a held button it returns at once.
#include "windows/forms/controls/control.h"

namespace qz::forms {

void DragControlByClient(Control& control);

}  // namespace qz::forms
