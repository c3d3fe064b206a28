// An Xlib connection of our own, opened on first use and kept for the process:
// the grabs belong to it, so its events are read by a socket notifier.
#include "display/x11/system_input.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <memory>
#include <string>
#include <vector>

#include "platform/x11/virtual_keys.h"

// clang-format off
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>
// clang-format on

#include "display/x11/x11_extension_libraries.h"
#include "platform/app/display_gate.h"

namespace qz {
namespace {

struct SystemDisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

struct SystemInputState {
  std::unique_ptr<Display, SystemDisplayCloser> display;
  bool tried = false;
  bool blocked = false;
  // Deleted through the event loop, never by a static destructor after the
  // application is gone.
  QPointer<QSocketNotifier> grabEvents;
  std::vector<unsigned> keysDown;
};

SystemInputState& InputState() {
  static SystemInputState state;
  return state;
}

Display* SystemDisplay() {
  SystemInputState& state = InputState();
  if (!state.tried) {
    state.tried = true;
    if (NeedDisplay() && QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    state.display.reset(XOpenDisplay(nullptr));
  }
  return state.display.get();
}

bool HasXTest(Display* display) {
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  return XTest() && XTest()->queryExtension(display, &event, &error, &major, &minor);
}

const char* LockIndicatorName(int virtualKey) {
  switch (virtualKey) {
    case 20:
      return "Caps Lock";
    case 144:
      return "Num Lock";
    case 145:
      return "Scroll Lock";
    default:
      return nullptr;
  }
}

bool IsCtrlAltDelete(Display* display, const XKeyEvent& key) {
  const KeySym sym = XkbKeycodeToKeysym(display, static_cast<KeyCode>(key.keycode), 0, 0);
  const bool deleteKey = sym == XK_Delete || sym == XK_KP_Delete;
  return deleteKey && (key.state & ControlMask) && (key.state & Mod1Mask);
}

// Reads what the grabs deliver: input is swallowed, Ctrl+Alt+Delete ends the block.
void DrainGrabEvents() {
  Display* display = SystemDisplay();
  if (!display) return;
  while (XPending(display) > 0) {
    XEvent event{};
    XNextEvent(display, &event);
    if (event.type == KeyPress && IsCtrlAltDelete(display, event.xkey)) X11UnblockInput();
  }
}

}  // namespace

std::optional<bool> X11LockOn(int virtualKey) {
  const char* name = LockIndicatorName(virtualKey);
  Display* display = name ? SystemDisplay() : nullptr;
  if (!display) return {};
  const Atom atom = XInternAtom(display, name, False);
  Bool on = False;
  if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return {};
  return on == True;
}

bool X11SendKeyDown(int virtualKey) {
  const std::vector<uint32_t> keysyms = KeysymsForVirtualKey(virtualKey);
  Display* display = keysyms.empty() ? nullptr : SystemDisplay();
  if (!display || !HasXTest(display)) return false;
  const KeyCode code = XKeysymToKeycode(display, keysyms.front());
  if (code == 0) return false;
  XTest()->fakeKeyEvent(display, code, True, CurrentTime);
  XSync(display, False);
  InputState().keysDown.push_back(code);
  return true;
}

void ReleaseKeysSentDown() {
  SystemInputState& state = InputState();
  Display* display = state.display.get();
  if (display) {
    for (const unsigned code : state.keysDown) {
      XTest()->fakeKeyEvent(display, code, False, CurrentTime);
    }
    XSync(display, False);
  }
  state.keysDown.clear();
}

bool X11BlockInput() {
  SystemInputState& state = InputState();
  if (state.blocked) return true;
  Display* display = SystemDisplay();
  if (!display) return false;
  const Window root = DefaultRootWindow(display);
  if (XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) !=
      GrabSuccess) {
    return false;
  }
  const unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
  if (XGrabPointer(display, root, False, mask, GrabModeAsync, GrabModeAsync, None, None,
                   CurrentTime) != GrabSuccess) {
    XUngrabKeyboard(display, CurrentTime);
    XSync(display, False);
    return false;
  }
  XSync(display, False);
  state.blocked = true;
  state.grabEvents = new QSocketNotifier(ConnectionNumber(display), QSocketNotifier::Read);
  QObject::connect(state.grabEvents, &QSocketNotifier::activated, [] { DrainGrabEvents(); });
  return true;
}

void X11UnblockInput() {
  SystemInputState& state = InputState();
  if (!state.blocked) return;
  state.blocked = false;
  if (state.grabEvents) state.grabEvents->deleteLater();
  Display* display = state.display.get();
  if (!display) return;
  XUngrabPointer(display, CurrentTime);
  XUngrabKeyboard(display, CurrentTime);
  XSync(display, False);
}

bool X11InputBlocked() { return InputState().blocked; }

bool X11CompositorActive() {
  Display* display = SystemDisplay();
  if (!display) return false;
  const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
  const Atom selection = XInternAtom(display, name.c_str(), False);
  return XGetSelectionOwner(display, selection) != None;
}

}  // namespace qz
