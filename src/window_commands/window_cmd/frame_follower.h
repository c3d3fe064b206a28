#pragma once
// A window manager frames a window only after it was mapped, and frames it
// anew when its frame parts change, so the outer rectangle a window command set
// was measured with a frame that was not yet there. The follower keeps that
// rectangle: when the window's frame differs from the one it was placed with,
// when the window manager maps the window or within a short time after, it
// places the window again, once.
#include "window_commands/window_cmd/window_request.h"
#include "windows/forms/form.h"

namespace qz {

// Only where a window manager frames windows (X11); elsewhere nothing happens.
// With placeOnceMapped the window is placed again once it is mapped, also by
// the frame it was placed with.
void KeepOuterRectWhenFramed(forms::Form& form, const HeldRect& held, bool placeOnceMapped = false);

// Sets the window's state (forms::SetWindowStateOf). A window the program
// maximised comes back to the outer rectangle it had then, and keeps it while
// the window manager frames it anew.
void SetWindowStateKeepingPlace(forms::Form& form, int16_t state);

// The outer rectangle in millimetres a window command starts from: the window
// as it stands in its frame, or, while it still stands by a frame the window
// manager has since changed (the follower has not placed it again yet), the
// rectangle the last command set: measuring then would add the new frame to a
// client area sized for the old one.
HeldRect RectToStartFrom(const forms::Form& form);

}  // namespace qz
