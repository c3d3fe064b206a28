#include "display/x11/wm_states.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "display/x11/qt_display.h"
#include "display/x11/window_property.h"

// Xlib after Qt: its macros (None, Bool, Status, ...) would break Qt's headers.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xatom.h>
// clang-format on

namespace qz {
namespace {

constexpr long kNetWmStateRemove = 0;
constexpr long kNetWmStateAdd = 1;
constexpr long kSourceApplication = 1;

Display* QtDisplay() { return QtX11Display(); }

Atom InternAtom(Display* display, const char* name) { return XInternAtom(display, name, False); }

Atom StateAtom(Display* display, WmState state) {
  return InternAtom(display, state == WmState::kAbove ? "_NET_WM_STATE_ABOVE"
                                                      : "_NET_WM_STATE_SKIP_TASKBAR");
}

bool Mapped(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) &&
         attributes.map_state != IsUnmapped;
}

// Asks for one state, or two at once (`second` not 0).
void SendStateMessage(Display* display, Window window, Atom state, bool on, Atom second = 0) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = InternAtom(display, "_NET_WM_STATE");
  event.xclient.format = 32;
  event.xclient.data.l[0] = on ? kNetWmStateAdd : kNetWmStateRemove;
  event.xclient.data.l[1] = static_cast<long>(state);
  event.xclient.data.l[2] = static_cast<long>(second);
  event.xclient.data.l[3] = kSourceApplication;
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void WriteStateProperty(Display* display, Window window, Atom state, bool on) {
  const Atom property = InternAtom(display, "_NET_WM_STATE");
  std::vector<unsigned long> states = ReadProperty32(display, window, property, XA_ATOM);
  std::erase(states, state);
  if (on) states.push_back(state);
  XChangeProperty(display, window, property, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(states.data()),
                  static_cast<int>(states.size()));
}

// The window manager running on the display announces the request among the
// hints it supports.
bool WmSupports(Display* display, Atom hint) {
  const std::vector<unsigned long> supported = ReadProperty32(
      display, DefaultRootWindow(display), InternAtom(display, "_NET_SUPPORTED"), XA_ATOM);
  return std::find(supported.begin(), supported.end(), hint) != supported.end();
}

// Asks `ready` until it holds or `wait` ran out; each ask is a round trip, so
// the server has what was sent before by the first one.
template <typename Ready>
bool PollUntil(Ready ready, std::chrono::milliseconds wait) {
  const auto end = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (ready()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// A window manager runs on the display: it owns the manager selection of the
// screen.
bool WmRuns(Display* display) {
  const std::string selection = "WM_S" + std::to_string(DefaultScreen(display));
  return XGetSelectionOwner(display, InternAtom(display, selection.c_str())) != 0;
}

bool OverrideRedirect(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) && attributes.override_redirect;
}

constexpr unsigned long kWithdrawnState = 0;
// Maximised in both directions: the two maximised states.
constexpr int kBothMaximized = 2;

bool ManagedByWm(Display* display, Window window) {
  const Atom wmState = InternAtom(display, "WM_STATE");
  const std::vector<unsigned long> state = ReadProperty32(display, window, wmState, wmState);
  return !state.empty() && state[0] != kWithdrawnState;
}

// The window manager's maximised states of the window: none, one or both.
int MaximizedStates(Display* display, Window window) {
  const std::vector<unsigned long> states =
      ReadProperty32(display, window, InternAtom(display, "_NET_WM_STATE"), XA_ATOM);
  const Atom vertical = InternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT");
  const Atom horizontal = InternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ");
  return static_cast<int>(std::count(states.begin(), states.end(), vertical) +
                          std::count(states.begin(), states.end(), horizontal));
}

// A window manager runs and holds the window now (it is shown and no
// override-redirect window): its states are the manager's to keep.
bool HeldByWm(Display* display, Window window) {
  return WmRuns(display) && !OverrideRedirect(display, window) && ManagedByWm(display, window);
}

// Where the window's client area stands on the screen; nothing when X no
// longer knows the window.
std::optional<QPoint> ClientOrigin(Display* display, Window window) {
  int x = 0;
  int y = 0;
  Window child = 0;
  if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child)) {
    return std::nullopt;
  }
  return QPoint(x, y);
}

}  // namespace

bool SetWmState(uint64_t window, WmState state, bool on) {
  Display* display = QtDisplay();
  if (!display || window == 0) return false;
  const auto id = static_cast<Window>(window);
  const Atom atom = StateAtom(display, state);
  // A window whose map request the window manager has not handled yet is
  // unmapped but may be managed any moment: it gets the property for the manage
  // and the message as well, which a manager ignores for windows it does not
  // manage.
  if (!Mapped(display, id)) WriteStateProperty(display, id, atom, on);
  SendStateMessage(display, id, atom, on);
  XFlush(display);
  return true;
}

bool SetWmOpacity(uint64_t window, int alpha) {
  Display* display = QtDisplay();
  if (!display || window == 0) return false;
  const Atom property = InternAtom(display, "_NET_WM_WINDOW_OPACITY");
  const auto id = static_cast<Window>(window);
  if (alpha >= 255) {
    XDeleteProperty(display, id, property);
  } else {
    const unsigned long value = 0xFFFFFFFFul / 255 * static_cast<unsigned long>(std::max(alpha, 0));
    XChangeProperty(display, id, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
  }
  XFlush(display);
  return true;
}

std::optional<QMargins> WmFrameExtents(uint64_t window) {
  Display* display = QtDisplay();
  if (!display || window == 0) return std::nullopt;
  const std::vector<unsigned long> extents =
      ReadProperty32(display, static_cast<Window>(window),
                   InternAtom(display, "_NET_FRAME_EXTENTS"), XA_CARDINAL);
  if (extents.size() != 4) return std::nullopt;
  return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                  static_cast<int>(extents[1]), static_cast<int>(extents[3]));
}

bool WmManages(uint64_t window) {
  Display* display = QtDisplay();
  return display && window != 0 && ManagedByWm(display, static_cast<Window>(window));
}

void ForgetWmFrameExtents(uint64_t window) {
  Display* display = QtDisplay();
  if (!display || window == 0) return;
  XDeleteProperty(display, static_cast<Window>(window), InternAtom(display, "_NET_FRAME_EXTENTS"));
  XFlush(display);
}

bool WmAnswersFrameRequests() {
  Display* display = QtDisplay();
  return display && WmSupports(display, InternAtom(display, "_NET_REQUEST_FRAME_EXTENTS"));
}

std::optional<QMargins> RequestWmFrameExtents(uint64_t window, std::chrono::milliseconds wait) {
  Display* display = QtDisplay();
  if (!display || window == 0) return std::nullopt;
  const Atom request = InternAtom(display, "_NET_REQUEST_FRAME_EXTENTS");
  if (!WmSupports(display, request)) return std::nullopt;
  const auto id = static_cast<Window>(window);
  // An answer from before (to another frame) is no answer to this request.
  ForgetWmFrameExtents(window);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = id;
  event.xclient.message_type = request;
  event.xclient.format = 32;
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
  // The answer is a property of the window.
  std::optional<QMargins> extents;
  PollUntil([&] { return (extents = WmFrameExtents(window)).has_value(); }, wait);
  return extents;
}

bool AwaitWmState(uint64_t window, bool managed, std::chrono::milliseconds wait) {
  Display* display = QtDisplay();
  if (!display || window == 0) return true;
  const auto id = static_cast<Window>(window);
  if (!WmRuns(display) || OverrideRedirect(display, id)) return true;
  return PollUntil([&] { return ManagedByWm(display, id) == managed; }, wait);
}

std::optional<bool> WmMaximized(uint64_t window) {
  Display* display = QtDisplay();
  const auto id = static_cast<Window>(window);
  if (!display || window == 0 || !HeldByWm(display, id)) return std::nullopt;
  return MaximizedStates(display, id) == kBothMaximized;
}

bool RequestWmMaximized(uint64_t window, bool maximized) {
  Display* display = QtDisplay();
  const auto id = static_cast<Window>(window);
  if (!display || window == 0 || !HeldByWm(display, id)) return false;
  SendStateMessage(display, id, InternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ"), maximized,
                   InternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT"));
  XFlush(display);
  return true;
}

bool AwaitWmMaximized(uint64_t window, bool maximized, std::chrono::milliseconds wait) {
  Display* display = QtDisplay();
  if (!display || window == 0) return true;
  const auto id = static_cast<Window>(window);
  // A window the manager does not hold (hidden) changes its states at once.
  if (!HeldByWm(display, id)) return true;
  return PollUntil([&] { return (MaximizedStates(display, id) == kBothMaximized) == maximized; },
                   wait);
}

bool AwaitClientAt(uint64_t window, QPoint origin, std::chrono::milliseconds wait) {
  Display* display = QtDisplay();
  const auto id = static_cast<Window>(window);
  if (!display || window == 0 || !HeldByWm(display, id)) return true;
  return PollUntil([&] { return ClientOrigin(display, id) == origin; }, wait);
}

bool RequestWmClientAt(uint64_t window, QPoint origin) {
  Display* display = QtDisplay();
  const auto id = static_cast<Window>(window);
  if (!display || window == 0 || !HeldByWm(display, id)) return false;
  // The place is the client area's (static gravity), whatever gravity the
  // window's size hints name; only the place changes, not the size.
  constexpr long kStaticGravity = 10;
  constexpr long kGivesX = 1L << 8;
  constexpr long kGivesY = 1L << 9;
  constexpr int kSourceShift = 12;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = id;
  event.xclient.message_type = InternAtom(display, "_NET_MOVERESIZE_WINDOW");
  event.xclient.format = 32;
  event.xclient.data.l[0] =
      kStaticGravity | kGivesX | kGivesY | (kSourceApplication << kSourceShift);
  event.xclient.data.l[1] = origin.x();
  event.xclient.data.l[2] = origin.y();
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
  return true;
}

}  // namespace qz
