#pragma once
// The methods of controls by name, as scripts call them ("METHODE.Refresh"):
// one explicit table that says which kinds have which method, so no name a
// script gives ever reaches Qt's reflection. A method takes at most one text
// argument; nothing stands for "called without one".
#include <optional>
#include <string_view>

#include "windows/forms/controls/control.h"

namespace qz::forms {

enum class MethodResult {
  kOk,
  kNoSuchMethod,   // the kind has no method of that name
  kBadArguments,   // an argument the method does not take, or a missing one
  kBadValue,       // an argument out of its range
  kNotPossible,    // the control cannot do it now (focus on a hidden control)
};

// Names compare without regard to case.
MethodResult CallMethod(Control& control, std::string_view name,
                        std::optional<std::string_view> argument);

// The control's widget before (position 0) or behind (1) its siblings.
MethodResult ZOrder(Control& control, int position);
// The input focus; kNotPossible for a hidden or disabled control.
MethodResult SetFocus(Control& control);
// Draws a button pressed (or not) without clicking it; nothing for other kinds.
void SetPressedLook(Control& control, bool pressed);
// The administrator shield on a button; nothing for other kinds.
void SetShieldIcon(Control& control, bool shown);

}  // namespace qz::forms
