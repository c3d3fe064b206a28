#include "display/x11/wm_functions.h"

#include "display/x11/qt_display.h"

// Xlib after Qt: its macros (None, Bool, Status, ...) would break Qt's headers.
// clang-format off
#include <X11/Xlib.h>
// clang-format on

namespace qz {
namespace {

constexpr unsigned long kHintsFunctions = 1;
constexpr unsigned long kHintsDecorations = 2;
constexpr unsigned long kFunctionMove = 4;
constexpr unsigned long kDecorBorder = 2;
constexpr unsigned long kDecorTitle = 8;

}  // namespace

bool SetWmMoveOnly(uint64_t window) {
  Display* display = window == 0 ? nullptr : QtX11Display();
  if (!display) return false;
  const Atom hints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  // flags, functions, decorations, input mode, status
  const unsigned long values[5] = {kHintsFunctions | kHintsDecorations, kFunctionMove,
                                   kDecorBorder | kDecorTitle, 0, 0};
  XChangeProperty(display, static_cast<Window>(window), hints, hints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values), 5);
  XFlush(display);
  return true;
}

}  // namespace qz
