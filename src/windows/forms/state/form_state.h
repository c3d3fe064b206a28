#pragma once
// The window state of a form (normal, minimised, maximised) in the classic
// numbers, and its owner: a window shown owned by another stays above it, a
// child window lives inside it.
#include <cstdint>

#include "windows/forms/form.h"

namespace qz::forms {

namespace winstate {
inline constexpr int16_t kNormal = 0;
inline constexpr int16_t kMinimized = 1;
inline constexpr int16_t kMaximized = 2;
}  // namespace winstate

int16_t WindowStateOf(const Form& form);
// A hidden window takes the state when it is shown.
void SetWindowStateOf(Form& form, int16_t state);

// Shows the form owned by owner: it stays above the owner.
void ShowOwnedBy(Form& form, Form& owner);
// Makes the form a child window inside the owner's client area, at its current
// position relative to that area.
void EmbedIn(Form& form, Form& owner);
// Makes an owned or child form a top-level window again (before its owner goes,
// so that it does not go with it).
void DetachFromOwner(Form& form);

}  // namespace qz::forms
