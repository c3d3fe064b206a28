#include "support/x11_window_info.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <memory>

#include "display/x11/window_property.h"

namespace qz::test {
namespace {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

DisplayPtr OpenDisplay() { return DisplayPtr(XOpenDisplay(nullptr)); }

// The raw items of a property of the given type and format; empty when absent.
std::vector<unsigned long> Property32(Display* display, Window window, const char* name,
                                      Atom type) {
  return ReadProperty32(display, window, XInternAtom(display, name, False), type);
}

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

// Adds the hint to the root window's _NET_SUPPORTED or takes it out.
bool ChangeSupported(const std::string& hint, bool supported) {
  DisplayPtr display = OpenDisplay();
  if (!display) return false;
  const Window root = DefaultRootWindow(display.get());
  std::vector<unsigned long> hints = Property32(display.get(), root, "_NET_SUPPORTED", XA_ATOM);
  const Atom atom = XInternAtom(display.get(), hint.c_str(), False);
  const bool present = std::find(hints.begin(), hints.end(), atom) != hints.end();
  if (present == supported) return false;
  std::erase(hints, atom);
  if (supported) hints.push_back(atom);
  XChangeProperty(display.get(), root, XInternAtom(display.get(), "_NET_SUPPORTED", False), XA_ATOM,
                  32, PropModeReplace, reinterpret_cast<unsigned char*>(hints.data()),
                  static_cast<int>(hints.size()));
  XSync(display.get(), False);
  return true;
}

}  // namespace

bool X11WithdrawHint(const std::string& hint) { return ChangeSupported(hint, false); }
bool X11AnnounceHint(const std::string& hint) { return ChangeSupported(hint, true); }

bool X11WmManages(uint64_t window) {
  DisplayPtr display = OpenDisplay();
  if (!display) return false;
  const Atom wmState = XInternAtom(display.get(), "WM_STATE", False);
  const std::vector<unsigned long> state =
      ReadProperty32(display.get(), static_cast<Window>(window), wmState, wmState);
  constexpr unsigned long kWithdrawn = 0;
  return !state.empty() && state[0] != kWithdrawn;
}

bool X11RequestClose(uint64_t window) {
  DisplayPtr display = OpenDisplay();
  if (!display) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = static_cast<Window>(window);
  event.xclient.message_type = XInternAtom(display.get(), "_NET_CLOSE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = 2;  // from a pager: the person's own request
  XSendEvent(display.get(), DefaultRootWindow(display.get()), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XSync(display.get(), False);
  return true;
}

bool X11WindowViewable(uint64_t window) {
  DisplayPtr display = OpenDisplay();
  XWindowAttributes attributes{};
  return display && XGetWindowAttributes(display.get(), static_cast<Window>(window), &attributes) &&
         attributes.map_state == IsViewable;
}

std::optional<X11WindowInfo> QueryX11Window(uint64_t window) {
  DisplayPtr display = OpenDisplay();
  if (!display) return std::nullopt;
  const auto id = static_cast<Window>(window);
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display.get(), id, &attributes)) return std::nullopt;
  X11WindowInfo info{attributes.width, attributes.height, NetWmName(display.get(), id)};
  Window child = 0;
  XTranslateCoordinates(display.get(), id, DefaultRootWindow(display.get()), 0, 0, &info.screenX,
                        &info.screenY, &child);
  return info;
}

std::optional<X11Text> X11WmName(uint64_t window) {
  DisplayPtr display = OpenDisplay();
  if (!display) return std::nullopt;
  XTextProperty property{};
  if (!XGetWMName(display.get(), static_cast<Window>(window), &property) || !property.value) {
    return std::nullopt;
  }
  X11Text text;
  text.bytes.assign(reinterpret_cast<char*>(property.value), property.nitems);
  XFree(property.value);
  if (char* type = XGetAtomName(display.get(), property.encoding)) {
    text.type = type;
    XFree(type);
  }
  return text;
}

std::vector<std::string> X11NetWmStates(uint64_t window) {
  DisplayPtr display = OpenDisplay();
  if (!display) return {};
  std::vector<std::string> names;
  for (unsigned long atom :
       Property32(display.get(), static_cast<Window>(window), "_NET_WM_STATE", XA_ATOM)) {
    char* name = XGetAtomName(display.get(), static_cast<Atom>(atom));
    if (!name) continue;
    names.emplace_back(name);
    XFree(name);
  }
  return names;
}

std::optional<uint32_t> X11WindowOpacity(uint64_t window) {
  DisplayPtr display = OpenDisplay();
  if (!display) return std::nullopt;
  const std::vector<unsigned long> value =
      Property32(display.get(), static_cast<Window>(window), "_NET_WM_WINDOW_OPACITY", XA_CARDINAL);
  if (value.size() != 1) return std::nullopt;
  return static_cast<uint32_t>(value[0]);
}

bool X11WindowManagerRunning() {
  DisplayPtr display = OpenDisplay();
  if (!display) return false;
  return !Property32(display.get(), DefaultRootWindow(display.get()), "_NET_SUPPORTING_WM_CHECK",
                     XA_WINDOW)
              .empty();
}

bool X11SelectionOwned(const std::string& name) {
  DisplayPtr display = OpenDisplay();
  if (!display) return false;
  // An atom nobody interned names no selection.
  const Atom atom = XInternAtom(display.get(), name.c_str(), True);
  return atom != None && XGetSelectionOwner(display.get(), atom) != None;
}

std::optional<std::array<int, 4>> X11FrameExtents(uint64_t window) {
  DisplayPtr display = OpenDisplay();
  if (!display) return std::nullopt;
  const std::vector<unsigned long> value =
      Property32(display.get(), static_cast<Window>(window), "_NET_FRAME_EXTENTS", XA_CARDINAL);
  if (value.size() != 4) return std::nullopt;
  return std::array<int, 4>{static_cast<int>(value[0]), static_cast<int>(value[1]),
                            static_cast<int>(value[2]), static_cast<int>(value[3])};
}

}  // namespace qz::test
