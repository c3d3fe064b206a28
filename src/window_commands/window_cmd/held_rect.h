#pragma once
// The arithmetic of the held rectangle: positions and sizes that the options
// give in millimetres, counted from the screen's right or bottom edge when
// negative, centring of new windows, the allowance of rounded windows and the
// frame that "E" adds. Screen and frame sizes are passed in, so the arithmetic
// holds on any screen.
#include <QSizeF>

#include "window_commands/window_cmd/window_request.h"
#include "windows/forms/form.h"

namespace qz {

// A length as the single-precision number windows keep lengths in: beyond that
// range it saturates, and what is no number is 0.
float SingleLength(double value);

// The primary screen's size in millimetres.
QSizeF ScreenMm();
// What the window's frame adds to its inner size, in millimetres.
QSizeF FrameMm(const forms::Form& form);
// A rectangle in twips as millimetres.
HeldRect HeldRectOfTwips(const QRectF& twips);
// The window's outer rectangle in millimetres.
HeldRect OuterRectMm(const forms::Form& form);
// The same around the given window manager's frame, which the caller read once.
HeldRect OuterRectMmIn(const forms::Form& form, const QMargins& wmFrame);

// "X" (vertical false) or "Y": a negative position counts from the screen's far
// edge unless "8" came before; a rounded window moves out by its frame allowance.
void GivePosition(WindowRequest& request, bool vertical, double mm, const QSizeF& screen,
                  double allowance);
// "W" or "H": a new window is centred on that axis while its position has not
// been given; a rounded window grows by twice its frame allowance.
void GiveSize(WindowRequest& request, bool vertical, double mm, const QSizeF& screen,
              double allowance);
// "Z": centres the size held now on the screen.
void CentreOnScreen(HeldRect& held, const QSizeF& screen);
// A negative width or height leaves that much room between the window's far
// edge and the screen's.
void ResolveNegativeSize(HeldRect& held, const QSizeF& screen);

// Moves (with move) and sizes the window to the held rectangle. Sizes are held
// to what a window can take on the screens, positions to a range a window can
// stand at.
void ApplyHeldRect(forms::Form& form, const HeldRect& held, bool move);

}  // namespace qz
