#include "display/x11/held_keys.h"

#include "display/x11/qt_display.h"

// Xlib after Qt: its macros (None, Bool, Status, ...) would break Qt's headers.
// clang-format off
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
// clang-format on

namespace qz {

bool RepeatHeldKeysAsPresses() {
  Display* display = QtX11Display();
  if (!display) return false;
  Bool supported = False;
  return XkbSetDetectableAutoRepeat(display, True, &supported) && supported;
}

}  // namespace qz
