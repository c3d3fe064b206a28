#include "display/x11/idle_time.h"

#include <X11/Xlib.h>

#include <cstdlib>

#include "display/x11/x11_extension_libraries.h"

namespace qz {
namespace {

// One connection, opened on first use and kept for the process; null when X11
// or the extension is not there (not asked again).
Display* IdleDisplay() {
  static Display* const display = []() -> Display* {
    const char* name = std::getenv("DISPLAY");
    if (!name || *name == '\0' || !XScreenSaver()) return nullptr;
    Display* opened = XOpenDisplay(name);
    if (!opened) return nullptr;
    int event = 0;
    int error = 0;
    if (!XScreenSaver()->queryExtension(opened, &event, &error)) {
      XCloseDisplay(opened);
      return nullptr;
    }
    return opened;
  }();
  return display;
}

}  // namespace

int64_t GetIdleTime() {
  Display* display = IdleDisplay();
  if (!display) return 0;
  XScreenSaverInfo* info = XScreenSaver()->allocInfo();
  if (!info) return 0;
  int64_t idle = 0;
  if (XScreenSaver()->queryInfo(display, DefaultRootWindow(display), info)) {
    idle = static_cast<int64_t>(info->idle);
  }
  XFree(info);
  return idle;
}

}  // namespace qz
