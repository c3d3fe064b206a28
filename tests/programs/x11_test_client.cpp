// A plain Xlib program for the x11 tests of foreign windows: a titled window
// that asks to be told of a close (WM_DELETE_WINDOW) and writes every button
// event it gets to a log, and a hidden window with a visible child.
//   x11_test_client <log file> [title]
// Log lines: "ready", "press <button> state <mask>", "release ...", "delete".
// A close request ends it with exit code 0.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

Window MakeWindow(Display* display, Window parent, int x, int y, unsigned width, unsigned height,
                  const char* title) {
  const int screen = DefaultScreen(display);
  const Window window =
      XCreateSimpleWindow(display, parent, x, y, width, height, 0, BlackPixel(display, screen),
                          WhitePixel(display, screen));
  XStoreName(display, window, title);
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  XChangeProperty(display, window, netName, utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title),
                  static_cast<int>(std::strlen(title)));
  return window;
}

void Log(std::FILE* log, const std::string& line) {
  std::fprintf(log, "%s\n", line.c_str());
  std::fflush(log);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::FILE* log = std::fopen(argv[1], "w");
  if (!log) return 2;
  const char* title = argc > 2 ? argv[2] : "Quazor Testclient";
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 3;
  const Window root = DefaultRootWindow(display);

  const Window main = MakeWindow(display, root, 100, 100, 240, 160, title);
  XClassHint hint{};
  char name[] = "qztestclient";
  char className[] = "QzTestClient";
  hint.res_name = name;
  hint.res_class = className;
  XSetClassHint(display, main, &hint);
  Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, main, &deleteWindow, 1);
  XSelectInput(display, main, ButtonPressMask | ButtonReleaseMask | StructureNotifyMask);

  // Never mapped: its child is mapped, but shows nowhere.
  const Window hidden = MakeWindow(display, root, 0, 0, 100, 100, "Versteck");
  const Window child = MakeWindow(display, hidden, 10, 10, 50, 50, "Kind im Versteck");
  XMapWindow(display, child);

  XMapWindow(display, main);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && event.xmap.window == main) {
      Log(log, "ready");
    } else if (event.type == ButtonPress || event.type == ButtonRelease) {
      Log(log, std::string(event.type == ButtonPress ? "press " : "release ") +
                   std::to_string(event.xbutton.button) + " state " +
                   std::to_string(event.xbutton.state & (ShiftMask | ControlMask)));
    } else if (event.type == ClientMessage &&
               static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) {
      Log(log, "delete");
      break;
    }
  }
  XCloseDisplay(display);
  std::fclose(log);
  return 0;
}
