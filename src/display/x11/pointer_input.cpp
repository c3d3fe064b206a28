// An Xlib connection of our own, opened on first use and kept for the process.
#include "display/x11/pointer_input.h"

#include <QGuiApplication>
#include <memory>

// clang-format off
#include <X11/Xlib.h>
// clang-format on

#include "display/x11/x11_extension_libraries.h"
#include "platform/app/display_gate.h"

namespace qz {
namespace {

struct PointerDisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

Display* PointerDisplay() {
  static bool tried = false;
  static std::unique_ptr<Display, PointerDisplayCloser> display;
  if (!tried) {
    tried = true;
    if (NeedDisplay() && QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    if (!XTest()) return nullptr;
    display.reset(XOpenDisplay(nullptr));
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (display && !XTest()->queryExtension(display.get(), &event, &error, &major, &minor)) {
      display.reset();
    }
  }
  return display.get();
}

// X11 numbers the right button 3 and the middle one 2.
unsigned X11ButtonOf(int button) { return button == 2 ? 3u : button == 3 ? 2u : 1u; }

}  // namespace

int32_t X11PointerButtons() {
  Display* display = PointerDisplay();
  if (!display) return 0;
  Window root = 0;
  Window child = 0;
  int rootX = 0;
  int rootY = 0;
  int winX = 0;
  int winY = 0;
  unsigned mask = 0;
  XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &winX, &winY,
                &mask);
  return ((mask & Button1Mask) ? 1 : 0) + ((mask & Button3Mask) ? 2 : 0) +
         ((mask & Button2Mask) ? 4 : 0);
}

bool X11ClickPointer(int button, int count, bool press, bool release) {
  Display* display = PointerDisplay();
  if (!display) return false;
  const unsigned x11Button = X11ButtonOf(button);
  for (int i = 0; i < count; ++i) {
    if (press) XTest()->fakeButtonEvent(display, x11Button, True, CurrentTime);
    if (release) XTest()->fakeButtonEvent(display, x11Button, False, CurrentTime);
  }
  XSync(display, False);
  return true;
}

}  // namespace qz
