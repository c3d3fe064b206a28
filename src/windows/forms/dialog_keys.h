#pragma once
// The dialog keys of a form, after the form's and the element's own key
// handlers have let the key through: Esc presses the cancel button; Enter
// presses the push button that has the focus, else the default button. Enter in
// a text field that took it (a multi-line one) stays there; a text field that
// refused it passes the form (nullptr) as the focus.
#include <QWidget>

namespace qz::forms {

class Control;

// focused is the control that has the focus, nullptr for the bare form. True
// when a button was pressed.
bool PressDialogButton(QWidget& window, Control* focused, int qtKey);

}  // namespace qz::forms
