#include "support/x11_window_info.h"

#include <X11/Xlib.h>

namespace qz::test {
namespace {

std::string NetWmName(Display* display, Window window) {
  Atom type;
  int format;
  unsigned long count;
  unsigned long after;
  unsigned char* data = nullptr;
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  std::string text;
  if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data) {
    text.assign(reinterpret_cast<char*>(data), count);
  }
  if (data) XFree(data);
  return text;
}

}  // namespace

std::optional<X11WindowInfo> QueryX11Window(uint64_t window) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::nullopt;
  std::optional<X11WindowInfo> info;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, static_cast<Window>(window), &attributes)) {
    info = X11WindowInfo{attributes.width, attributes.height,
                         NetWmName(display, static_cast<Window>(window))};
  }
  XCloseDisplay(display);
  return info;
}

}  // namespace qz::test
