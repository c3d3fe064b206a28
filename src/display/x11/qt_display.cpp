#include "display/x11/qt_display.h"

#include <QtGui/qguiapplication_platform.h>

#include <QGuiApplication>

// Xlib after Qt: its macros (None, Bool, Status, ...) would break Qt's headers.
// clang-format off
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
// clang-format on

namespace qz {

_XDisplay* QtX11Display() {
  if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->display() : nullptr;
}

bool RepeatHeldKeysAsPresses() {
  Display* display = QtX11Display();
  if (!display) return false;
  Bool supported = False;
  return XkbSetDetectableAutoRepeat(display, True, &supported) && supported;
}

}  // namespace qz
