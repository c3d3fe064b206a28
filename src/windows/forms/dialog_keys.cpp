#include "windows/forms/dialog_keys.h"

#include "windows/forms/controls/control.h"
#include "windows/forms/controls/element_button.h"

namespace qz::forms {
namespace {

bool Press(ElementButton* button) {
  if (!button || !button->isVisible() || !button->isEnabled()) return false;
  button->click();
  return true;
}

}  // namespace

bool PressDialogButton(QWidget& window, Control* focused, int qtKey) {
  if (qtKey == Qt::Key_Escape) return Press(CancelButtonOf(&window));
  if (qtKey != Qt::Key_Return && qtKey != Qt::Key_Enter) return false;
  if (focused && focused->Kind() == ControlKind::kText) return false;
  auto* button = focused ? dynamic_cast<ElementButton*>(focused->Widget()) : nullptr;
  if (button && button->Look() != ButtonLook::kCheckBox) return Press(button);
  return Press(DefaultButtonOf(&window));
}

}  // namespace qz::forms
