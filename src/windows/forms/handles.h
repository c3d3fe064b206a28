#pragma once
// Handles of forms and controls: every form and control gets a synthetic 32-bit
// handle at creation; top-level forms on X11 answer with their X11 window id once
// they have a native window, so searches for foreign windows find them as well.
// One registry maps handles back to the living objects, which is also how a
// handler finds out whether its form or control survived a script label.
#include <cstdint>
#include <unordered_map>

#include "platform/runtime.h"

class QObject;
class QWidget;

namespace qz::forms {

class Form;
class Control;

struct HandleRegistry {
  int64_t next = 0x10000;
  std::unordered_map<int64_t, Form*> forms;
  std::unordered_map<int64_t, Control*> controls;
};

inline HandleRegistry& Handles() { return CurrentState<HandleRegistry>(); }

int64_t NewHandle();
// The living form with that handle (synthetic or native), else nullptr.
Form* FormByHandle(int64_t handle);
Control* ControlByHandle(int64_t handle);
// The living form whose window this is, else nullptr.
Form* FormOfWidget(const QObject* window);
// The widget of the living form or control with that handle, else nullptr.
QWidget* WidgetByHandle(int64_t handle);

}  // namespace qz::forms
