#include "windows/forms/handles.h"

#include "windows/forms/controls/control.h"
#include "windows/forms/form.h"

namespace qz::forms {

int64_t NewHandle() {
  HandleRegistry& handles = Handles();
  // Synthetic handles stay in 32 bits; past the top they start again above the
  // range the X server hands out to clients, skipping any still in use.
  do {
    handles.next = handles.next >= 0x7FFFFFFF ? 0x10000 : handles.next + 1;
  } while (handles.forms.count(handles.next) || handles.controls.count(handles.next));
  return handles.next;
}

Form* FormByHandle(int64_t handle) {
  HandleRegistry& handles = Handles();
  if (auto found = handles.forms.find(handle); found != handles.forms.end()) return found->second;
  for (const auto& [synthetic, form] : handles.forms) {
    if (form->Handle() == handle) return form;
  }
  return nullptr;
}

Control* ControlByHandle(int64_t handle) {
  HandleRegistry& handles = Handles();
  const auto found = handles.controls.find(handle);
  return found == handles.controls.end() ? nullptr : found->second;
}

Form* FormOfWidget(const QObject* window) {
  for (const auto& [handle, form] : Handles().forms) {
    if (form->Widget() == window) return form;
  }
  return nullptr;
}

QWidget* WidgetByHandle(int64_t handle) {
  if (Form* form = FormByHandle(handle)) return form->Widget();
  if (Control* control = ControlByHandle(handle)) return control->Widget();
  return nullptr;
}

}  // namespace qz::forms
