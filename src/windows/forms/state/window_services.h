#pragma once
// Window services of script windows that the window manager or the printer
// provides: topmost, the taskbar button, transparency with a colour key, moving
// a window by dragging its client area, printing a window's image, and frame
// margins for tests on a platform without a window manager.
//
// Topmost and the taskbar button are window-manager states (EWMH on X11): the
// window is neither moved, sized, activated nor re-created, and the extended
// style word keeps the topmost and application-window bits in step. Off X11 the
// states are remembered on the form only. Nothing here reports an error.
#include <QMargins>
#include <cstdint>
#include <optional>

namespace qz::forms {

class Form;

// Puts the window above the others or back into the normal band.
void SetTopmost(Form& form, bool topmost);
bool IsTopmost(const Form& form);

// Gives the window a taskbar button or takes it away.
void SetShowInTaskbar(Form& form, bool show);
bool ShowsInTaskbar(const Form& form);

// The opacity of a transparency in percent: 0 opaque (255) to 100 invisible
// (0), rounded, halves to even, and clamped to 0..255 for any other percent.
int TransparencyAlpha(int percent);

// The colour number scripts write (red + 256 * green + 65536 * blue) that a
// colour key means, system colours (high bit set) translated.
int32_t ResolvedColourKey(int32_t colourKey);

// Makes the window translucent by the percent and, with a colour key other
// than -1, cuts the pixels of exactly that colour out of it (the cut follows
// the window's size). Alpha 255 without a key makes the window whole again.
void SetWindowTransparency(Form& form, int percent, int32_t colourKey);
// The window's opacity, 0..255.
int WindowAlpha(const Form& form);

// Lets the user move the window with the mouse button held, as if its caption
// were dragged; on a platform that cannot, nothing happens.
void DragFormByClient(Form& form);

// Prints the window's client image, with all it has drawn and its elements, on
// one page of the current printer and ends the job. False when there is no
// printer or nothing to print.
bool PrintFormImage(Form& form);

// A frame for a window that no window manager frames (tests on the offscreen
// platform); nullopt goes back to the measured frame.
void SetInjectedFrameMargins(Form& form, std::optional<QMargins> margins);

}  // namespace qz::forms
