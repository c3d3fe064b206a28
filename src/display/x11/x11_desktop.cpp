#include "display/x11/x11_desktop.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <unordered_map>

#include "display/x11/display_check.h"
#include "display/x11/window_property.h"
#include "platform/text/text.h"

// Xlib after Qt: its macros (None, Bool, Status, ...) would break Qt's headers.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
// clang-format on

#include "display/x11/x11_extension_libraries.h"

namespace qz {
namespace {

constexpr long kSourcePager = 2;  // EWMH: the request comes from a user's tool
constexpr long kStateRemove = 0;
constexpr long kStateAdd = 1;
// _NET_MOVERESIZE_WINDOW: north-west gravity, x, y, width and height given.
constexpr long kMoveResizeFlags =
    1 | (1 << 8) | (1 << 9) | (1 << 10) | (1 << 11) | (kSourcePager << 12);
constexpr unsigned long kMotifFunctions = 1;
constexpr unsigned long kMotifAllBut = 1;  // "all functions but the ones named"
constexpr unsigned long kMotifMove = 4;
// A window's tree is never deeper than this; a server that says otherwise is
// not followed further.
constexpr int kMaxTreeDepth = 64;

// Errors of our own connection are expected (windows of other programs go
// away at any moment); other connections keep the handler they had.
Display* gOwnDisplay = nullptr;
XErrorHandler gPreviousHandler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  if (display == gOwnDisplay || !gPreviousHandler) return 0;
  return gPreviousHandler(display, error);
}

void InstallErrorHandlerOnce() {
  static const bool installed = [] {
    gPreviousHandler = XSetErrorHandler(OnXError);
    return true;
  }();
  (void)installed;
}

class X11Desktop final : public Desktop {
 public:
  explicit X11Desktop(Display* display) : display_(display), root_(DefaultRootWindow(display)) {
    gOwnDisplay = display;
    InstallErrorHandlerOnce();
    int major = 0;
    int minor = 0;
    xtest_ = XTest() && XTest()->queryExtension(display_, &event_, &error_, &major, &minor);
    int fixesEvent = 0;
    int fixesError = 0;
    if (XFixes() && XFixes()->queryExtension(display_, &fixesEvent, &fixesError)) {
      major = 5;
      minor = 0;
      XFixes()->queryVersion(display_, &major, &minor);
      fixesMajor_ = major;
    }
  }
  ~X11Desktop() override {
    ConfinePointer(std::nullopt);
    SetCursorHidden(false);
    XCloseDisplay(display_);
    if (gOwnDisplay == display_) gOwnDisplay = nullptr;
  }
  X11Desktop(const X11Desktop&) = delete;
  X11Desktop& operator=(const X11Desktop&) = delete;

  bool Available() override { return true; }

  std::vector<WindowId> Children(WindowId parent) override {
    std::vector<WindowId> children;
    if (parent == kDesktopWindow) {
      for (Window top : QueryChildren(root_)) children.push_back(ClientOf(top));
    } else if (parent != root_) {
      for (Window child : QueryChildren(static_cast<Window>(parent))) children.push_back(child);
    }
    return children;
  }

  WindowId Parent(WindowId window) override {
    if (window == kDesktopWindow || window == root_) return kDesktopWindow;
    if (HasWmState(static_cast<Window>(window))) return kDesktopWindow;
    const Window parent = QueryParent(static_cast<Window>(window));
    if (parent == 0 || parent == root_) return kDesktopWindow;
    // A frame's decoration stands for its client: the client's children are its
    // own, the frame's other windows are no program's.
    return parent;
  }

  bool Exists(WindowId window) override {
    XWindowAttributes attributes{};
    return window != kDesktopWindow && Attributes(static_cast<Window>(window), attributes);
  }

  bool Visible(WindowId window) override {
    XWindowAttributes attributes{};
    return window != kDesktopWindow && Attributes(static_cast<Window>(window), attributes) &&
           attributes.map_state != IsUnmapped;
  }

  std::string Title(WindowId window) override {
    if (window == kDesktopWindow) return {};
    std::string title = NetWmName(static_cast<Window>(window));
    if (title.empty()) title = WmName(static_cast<Window>(window));
    if (title.size() > kMaxWindowTitle) title.resize(kMaxWindowTitle);
    return title;
  }

  std::string ClassName(WindowId window) override {
    if (window == kDesktopWindow) return {};
    XClassHint hint{};
    if (!XGetClassHint(display_, static_cast<Window>(window), &hint)) return {};
    std::string name = hint.res_class ? Utf8ToAnsi(hint.res_class) : std::string();
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return name;
  }

  std::optional<QRect> ClientRect(WindowId window) override {
    XWindowAttributes attributes{};
    if (window == kDesktopWindow || !Attributes(static_cast<Window>(window), attributes)) {
      return std::nullopt;
    }
    int x = 0;
    int y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display_, static_cast<Window>(window), root_, 0, 0, &x, &y,
                               &child)) {
      return std::nullopt;
    }
    return QRect(x, y, attributes.width, attributes.height);
  }

  std::optional<QRect> FrameRect(WindowId window) override {
    std::optional<QRect> rect = ClientRect(window);
    if (!rect) return rect;
    const std::vector<unsigned long> extents = Property32(window, "_NET_FRAME_EXTENTS", "CARDINAL");
    if (extents.size() == 4) {
      rect->adjust(-Clamped(extents[0]), -Clamped(extents[2]), Clamped(extents[1]),
                   Clamped(extents[3]));
    }
    return rect;
  }

  WindowId WindowAt(QPoint point) override {
    Window top = 0;
    int x = 0;
    int y = 0;
    if (!XTranslateCoordinates(display_, root_, root_, point.x(), point.y(), &x, &y, &top) ||
        top == 0) {
      return 0;
    }
    // Down through the frame to the client, then to the deepest child at the point.
    Window current = top;
    Window client = 0;
    for (int depth = 0; depth < kMaxTreeDepth; ++depth) {
      if (client == 0 && HasWmState(current)) client = current;
      Window child = 0;
      if (!XTranslateCoordinates(display_, root_, current, point.x(), point.y(), &x, &y, &child) ||
          child == 0) {
        break;
      }
      current = child;
    }
    if (client != 0) return current;
    // The point lies on a frame's decoration: the framed window is hit.
    const Window framed = ClientOf(top);
    return framed != top ? framed : current;
  }

  WindowId ActiveWindow() override {
    const std::vector<unsigned long> active = Property32(root_, "_NET_ACTIVE_WINDOW", "WINDOW");
    if (!active.empty() && active[0] != 0) return active[0];
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return focus > PointerRoot ? TopLevelOf(*this, focus) : 0;
  }

  QSize ScreenSize() override {
    const int screen = DefaultScreen(display_);
    return {DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
  }

  QRect WorkArea() override {
    const std::vector<unsigned long> area = Property32(root_, "_NET_WORKAREA", "CARDINAL");
    if (area.size() >= 4) {
      return QRect(Clamped(area[0]), Clamped(area[1]), Clamped(area[2]), Clamped(area[3]));
    }
    return QRect(QPoint(0, 0), ScreenSize());
  }

  bool HasState(WindowId window, DesktopState state) override {
    const std::vector<unsigned long> states = Property32(window, "_NET_WM_STATE", "ATOM");
    for (Atom atom : StateAtoms(state)) {
      if (std::find(states.begin(), states.end(), atom) == states.end()) return false;
    }
    return true;
  }

  std::vector<unsigned long> Property32(WindowId window, const std::string& name,
                                        const std::string& type) override {
    if (window == kDesktopWindow) window = root_;
    return ReadProperty32(display_, static_cast<Window>(window), Intern(name.c_str()),
                          Intern(type.c_str()));
  }

  int64_t ClientProcess(WindowId window) override {
    if (!ClientIdsServed()) return 0;
    XResClientIdSpec asked{static_cast<XID>(window), XRES_CLIENT_ID_PID_MASK};
    long count = 0;
    XResClientIdValue* ids = nullptr;
    if (XRes()->queryClientIds(display_, 1, &asked, &count, &ids) != Success) return 0;
    pid_t pid = -1;
    for (long i = 0; i < count && pid <= 0; ++i) pid = XRes()->getClientPid(&ids[i]);
    XRes()->clientIdsDestroy(count, ids);
    return pid > 0 ? pid : 0;
  }

  QImage Icon(WindowId window, int size) override {
    if (window == kDesktopWindow) return {};
    QImage icon = NetWmIcon(static_cast<Window>(window), size);
    if (icon.isNull()) icon = HintsIcon(static_cast<Window>(window));
    return icon;
  }

  bool Compositing() override {
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display_));
    return XGetSelectionOwner(display_, Intern(name.c_str())) != 0;
  }

  void MoveFrame(WindowId window, const QRect& frame) override {
    if (window == kDesktopWindow) return;
    const auto id = static_cast<Window>(window);
    if (!HasWmState(id)) {
      // A child window is placed in its parent by itself.
      XMoveResizeWindow(display_, id, frame.x(), frame.y(),
                        static_cast<unsigned>(std::max(frame.width(), 1)),
                        static_cast<unsigned>(std::max(frame.height(), 1)));
      XFlush(display_);
      return;
    }
    const std::vector<unsigned long> extents = Property32(window, "_NET_FRAME_EXTENTS", "CARDINAL");
    int frameWidth = 0;
    int frameHeight = 0;
    if (extents.size() == 4) {
      frameWidth = Clamped(extents[0]) + Clamped(extents[1]);
      frameHeight = Clamped(extents[2]) + Clamped(extents[3]);
    }
    SendToWm(id, "_NET_MOVERESIZE_WINDOW",
             {kMoveResizeFlags, frame.x(), frame.y(), std::max(frame.width() - frameWidth, 1),
              std::max(frame.height() - frameHeight, 1)});
  }

  void Activate(WindowId window) override {
    if (window == kDesktopWindow) return;
    const auto id = static_cast<Window>(window);
    if (!Visible(window)) XMapWindow(display_, id);
    SendToWm(id, "_NET_ACTIVE_WINDOW", {kSourcePager, CurrentTime, 0});
  }

  void Close(WindowId window) override {
    if (window == kDesktopWindow) return;
    const auto id = static_cast<Window>(window);
    if (WmSupports("_NET_CLOSE_WINDOW") && HasWmState(id)) {
      SendToWm(id, "_NET_CLOSE_WINDOW", {CurrentTime, kSourcePager});
      return;
    }
    const Atom deleteWindow = Intern("WM_DELETE_WINDOW");
    Atom* protocols = nullptr;
    int count = 0;
    bool asks = false;
    if (XGetWMProtocols(display_, id, &protocols, &count)) {
      asks = std::find(protocols, protocols + count, deleteWindow) != protocols + count;
      XFree(protocols);
    }
    if (!asks) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = Intern("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, id, False, NoEventMask, &event);
    XFlush(display_);
  }

  void Iconify(WindowId window) override {
    if (window == kDesktopWindow) return;
    XIconifyWindow(display_, static_cast<Window>(window), DefaultScreen(display_));
    XFlush(display_);
  }

  void SetState(WindowId window, DesktopState state, bool on) override {
    if (window == kDesktopWindow) return;
    const std::vector<Atom> atoms = StateAtoms(state);
    SendToWm(static_cast<Window>(window), "_NET_WM_STATE",
             {on ? kStateAdd : kStateRemove, static_cast<long>(atoms[0]),
              atoms.size() > 1 ? static_cast<long>(atoms[1]) : 0, kSourcePager});
  }

  void SetTitle(WindowId window, const std::string& title) override {
    if (window == kDesktopWindow) return;
    const auto id = static_cast<Window>(window);
    // WM_NAME holds Latin-1; _NET_WM_NAME, which window managers prefer, UTF-8.
    const QByteArray latin1 = AnsiToQString(title).toLatin1();
    XStoreName(display_, id, latin1.constData());
    const std::string utf8 = AnsiToUtf8(title);
    XChangeProperty(display_, id, Intern("_NET_WM_NAME"), Intern("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()));
    XFlush(display_);
  }

  void SetOpacity(WindowId window, int alpha) override {
    if (window == kDesktopWindow) return;
    const auto id = static_cast<Window>(window);
    const Atom property = Intern("_NET_WM_WINDOW_OPACITY");
    if (alpha >= 255) {
      XDeleteProperty(display_, id, property);
    } else {
      const unsigned long value =
          0xFFFFFFFFul / 255 * static_cast<unsigned long>(std::max(alpha, 0));
      XChangeProperty(display_, id, property, XA_CARDINAL, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&value), 1);
    }
    XFlush(display_);
  }

  void SetMovable(WindowId window, bool movable) override {
    if (window == kDesktopWindow) return;
    const auto id = static_cast<Window>(window);
    const Atom property = Intern("_MOTIF_WM_HINTS");
    if (movable) {
      XDeleteProperty(display_, id, property);
    } else {
      const unsigned long hints[5] = {kMotifFunctions, kMotifAllBut | kMotifMove, 0, 0, 0};
      XChangeProperty(display_, id, property, property, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(hints), 5);
    }
    XFlush(display_);
  }

  void Lower(WindowId window) override {
    if (window == kDesktopWindow) return;
    // _NET_RESTACK_WINDOW: source, no sibling, detail Below.
    SendToWm(static_cast<Window>(window), "_NET_RESTACK_WINDOW", {kSourcePager, 0, Below});
  }

  void SetMotifHints(WindowId window, const MotifHints& hints) override {
    if (window == kDesktopWindow) return;
    const Atom property = Intern("_MOTIF_WM_HINTS");
    const unsigned long words[5] = {hints.flags, hints.functions, hints.decorations, 0, 0};
    XChangeProperty(display_, static_cast<Window>(window), property, property, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(words), 5);
    XFlush(display_);
  }

  unsigned long AtomNumber(const std::string& name) override { return Intern(name.c_str()); }

  QPoint PointerPos() override {
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned mask = 0;
    XQueryPointer(display_, root_, &root, &child, &x, &y, &windowX, &windowY, &mask);
    return {x, y};
  }

  void WarpPointer(QPoint point) override {
    XWarpPointer(display_, 0, root_, 0, 0, 0, 0, point.x(), point.y());
    XSync(display_, False);
  }

  void FakeButton(MouseButton button, bool press) override {
    if (!xtest_) return;
    XTest()->fakeButtonEvent(display_, static_cast<unsigned>(button), press ? True : False,
                             CurrentTime);
    XSync(display_, False);
  }

  void SendButton(WindowId window, MouseButton button, bool press, unsigned flags,
                  QPoint inWindow) override {
    if (window == kDesktopWindow) return;
    const QPoint pointer = PointerPos();
    XEvent event{};
    XButtonEvent& xbutton = event.xbutton;
    xbutton.type = press ? ButtonPress : ButtonRelease;
    xbutton.display = display_;
    xbutton.window = static_cast<Window>(window);
    xbutton.root = root_;
    xbutton.time = CurrentTime;
    xbutton.x = inWindow.x();
    xbutton.y = inWindow.y();
    xbutton.x_root = pointer.x();
    xbutton.y_root = pointer.y();
    xbutton.state = ((flags & clickflag::kShift) ? ShiftMask : 0u) |
                    ((flags & clickflag::kCtrl) ? ControlMask : 0u);
    if (!press) xbutton.state |= Button1Mask << (static_cast<unsigned>(button) - 1);
    xbutton.button = static_cast<unsigned>(button);
    xbutton.same_screen = True;
    XSendEvent(display_, xbutton.window, True, press ? ButtonPressMask : ButtonReleaseMask, &event);
    XSync(display_, False);
  }

  void SetCursorHidden(bool hidden) override {
    if (fixesMajor_ < 4 || hidden == cursorHidden_) return;
    if (hidden) {
      XFixes()->hideCursor(display_, root_);
    } else {
      XFixes()->showCursor(display_, root_);
    }
    cursorHidden_ = hidden;
    XSync(display_, False);
  }

  void ConfinePointer(const std::optional<QRect>& area) override {
    for (PointerBarrier barrier : barriers_) XFixes()->destroyPointerBarrier(display_, barrier);
    barriers_.clear();
    if (area && fixesMajor_ >= 5 && !area->isEmpty()) {
      const QRect& r = *area;
      const int right = r.x() + r.width();
      const int bottom = r.y() + r.height();
      // Each edge lets the pointer in only: it moves into the rectangle across
      // it, never out.
      AddBarrier(r.x(), r.y(), r.x(), bottom, BarrierPositiveX);
      AddBarrier(right, r.y(), right, bottom, BarrierNegativeX);
      AddBarrier(r.x(), r.y(), right, r.y(), BarrierPositiveY);
      AddBarrier(r.x(), bottom, right, bottom, BarrierNegativeY);
      const QPoint pointer = PointerPos();
      const QPoint inside(std::clamp(pointer.x(), r.x(), right - 1),
                          std::clamp(pointer.y(), r.y(), bottom - 1));
      if (inside != pointer) WarpPointer(inside);
    }
    XSync(display_, False);
  }

  void Beep() override {
    XBell(display_, 0);
    XFlush(display_);
  }

 private:
  Atom Intern(const char* name) {
    auto found = atoms_.find(name);
    if (found != atoms_.end()) return found->second;
    const Atom atom = XInternAtom(display_, name, False);
    atoms_.emplace(name, atom);
    return atom;
  }

  static int Clamped(unsigned long value) {
    return static_cast<int>(std::min<unsigned long>(value, 1u << 20));
  }

  // Whether the server tells the clients' processes (X-Resource 1.2); asked
  // once, on the first use, so the library is opened only for a script that
  // wants to know.
  bool ClientIdsServed() {
    if (!clientIdsAsked_) {
      clientIdsAsked_ = true;
      int event = 0;
      int error = 0;
      int major = 1;
      int minor = 2;
      clientIds_ = XRes() && XRes()->queryExtension(display_, &event, &error) &&
                   XRes()->queryVersion(display_, &major, &minor) != 0 &&
                   (major > 1 || (major == 1 && minor >= 2));
    }
    return clientIds_;
  }

  bool Attributes(Window window, XWindowAttributes& attributes) {
    return XGetWindowAttributes(display_, window, &attributes) != 0;
  }

  std::vector<Window> QueryChildren(Window parent) {
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> list;
    if (XQueryTree(display_, parent, &root, &up, &children, &count) && children) {
      // The server lists bottom first; the desktop's order is topmost first.
      list.assign(std::make_reverse_iterator(children + count),
                  std::make_reverse_iterator(children));
    }
    if (children) XFree(children);
    return list;
  }

  Window QueryParent(Window window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, window, &root, &parent, &children, &count)) parent = 0;
    if (children) XFree(children);
    return parent;
  }

  bool HasWmState(Window window) {
    const Atom wmState = Intern("WM_STATE");
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool has = XGetWindowProperty(display_, window, wmState, 0, 0, False, AnyPropertyType,
                                        &type, &format, &count, &after, &data) == Success &&
                     type != 0;
    if (data) XFree(data);
    return has;
  }

  // The program's window inside a top-level window of the server: the window
  // itself when it carries WM_STATE or none inside does (no manager framed it).
  Window ClientOf(Window top) {
    if (HasWmState(top)) return top;
    std::vector<Window> level = QueryChildren(top);
    for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
      std::vector<Window> below;
      for (Window window : level) {
        if (HasWmState(window)) return window;
        for (Window child : QueryChildren(window)) below.push_back(child);
      }
      level = std::move(below);
    }
    return top;
  }

  std::string TextProperty(Window window, Atom property, Atom type) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display_, window, property, 0, 4096, False, type, &actual, &format,
                           &count, &after, &data) == Success &&
        data && format == 8 && actual == type) {
      text.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data) XFree(data);
    return text;
  }

  std::string NetWmName(Window window) {
    return Utf8ToAnsi(TextProperty(window, Intern("_NET_WM_NAME"), Intern("UTF8_STRING")));
  }

  std::string WmName(Window window) {
    const std::string latin1 = TextProperty(window, XA_WM_NAME, XA_STRING);
    return QStringToAnsi(QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size())));
  }

  std::vector<Atom> StateAtoms(DesktopState state) {
    switch (state) {
      case DesktopState::kMaximized:
        return {Intern("_NET_WM_STATE_MAXIMIZED_VERT"), Intern("_NET_WM_STATE_MAXIMIZED_HORZ")};
      case DesktopState::kHidden:
        return {Intern("_NET_WM_STATE_HIDDEN")};
      case DesktopState::kAbove:
        return {Intern("_NET_WM_STATE_ABOVE")};
      case DesktopState::kSkipTaskbar:
        return {Intern("_NET_WM_STATE_SKIP_TASKBAR")};
      case DesktopState::kDemandsAttention:
        return {Intern("_NET_WM_STATE_DEMANDS_ATTENTION")};
    }
    return {Intern("_NET_WM_STATE_HIDDEN")};
  }

  bool WmSupports(const char* hint) {
    const std::vector<unsigned long> supported = Property32(root_, "_NET_SUPPORTED", "ATOM");
    return std::find(supported.begin(), supported.end(), Intern(hint)) != supported.end();
  }

  void SendToWm(Window window, const char* message, std::initializer_list<long> data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = Intern(message);
    event.xclient.format = 32;
    int index = 0;
    for (long item : data) event.xclient.data.l[index++] = item;
    XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display_);
  }

  // _NET_WM_ICON: width, height and ARGB pixels, one icon after the other.
  QImage NetWmIcon(Window window, int size) {
    const std::vector<unsigned long> data =
        ReadProperty32(display_, window, Intern("_NET_WM_ICON"), XA_CARDINAL);
    size_t best = data.size();
    int bestDistance = 0;
    for (size_t at = 0; at + 2 <= data.size();) {
      const unsigned long width = data[at];
      const unsigned long height = data[at + 1];
      if (width == 0 || height == 0 || width > 1024 || height > 1024 ||
          width * height > data.size() - at - 2) {
        break;
      }
      const int distance = std::abs(static_cast<int>(width) - size);
      if (best == data.size() || distance < bestDistance) {
        best = at;
        bestDistance = distance;
      }
      at += 2 + width * height;
    }
    if (best == data.size()) return {};
    const auto width = static_cast<int>(data[best]);
    const auto height = static_cast<int>(data[best + 1]);
    QImage icon(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
      auto* line = reinterpret_cast<QRgb*>(icon.scanLine(y));
      for (int x = 0; x < width; ++x) {
        line[x] = static_cast<QRgb>(data[best + 2 + static_cast<size_t>(y * width + x)]);
      }
    }
    return icon;
  }

  // The WM_HINTS icon: a pixmap, and a mask when it has one.
  QImage HintsIcon(Window window) {
    XWMHints* hints = XGetWMHints(display_, window);
    if (!hints) return {};
    const Pixmap pixmap = (hints->flags & IconPixmapHint) ? hints->icon_pixmap : 0;
    const Pixmap mask = (hints->flags & IconMaskHint) ? hints->icon_mask : 0;
    XFree(hints);
    return pixmap ? PixmapImage(pixmap, mask) : QImage();
  }

  QImage PixmapImage(Pixmap pixmap, Pixmap mask) {
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (!XGetGeometry(display_, pixmap, &root, &x, &y, &width, &height, &border, &depth) ||
        width == 0 || height == 0 || width > 1024 || height > 1024) {
      return {};
    }
    XImage* pixels = XGetImage(display_, pixmap, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!pixels) return {};
    XImage* shape = mask ? XGetImage(display_, mask, 0, 0, width, height, 1, ZPixmap) : nullptr;
    QImage icon(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    for (unsigned row = 0; row < height; ++row) {
      for (unsigned column = 0; column < width; ++column) {
        const unsigned long value =
            XGetPixel(pixels, static_cast<int>(column), static_cast<int>(row));
        // A one-bit pixmap is black on white; deeper ones are true colour.
        QRgb colour = depth == 1 ? (value ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                                 : (0xFF000000u | static_cast<QRgb>(value & 0xFFFFFF));
        if (shape && XGetPixel(shape, static_cast<int>(column), static_cast<int>(row)) == 0) {
          colour = 0;
        }
        icon.setPixel(static_cast<int>(column), static_cast<int>(row), colour);
      }
    }
    XDestroyImage(pixels);
    if (shape) XDestroyImage(shape);
    return icon;
  }

  void AddBarrier(int x1, int y1, int x2, int y2, int directions) {
    barriers_.push_back(
        XFixes()->createPointerBarrier(display_, root_, x1, y1, x2, y2, directions, 0, nullptr));
  }

  Display* display_;
  Window root_;
  bool xtest_ = false;
  int event_ = 0;
  int error_ = 0;
  int fixesMajor_ = 0;
  bool clientIdsAsked_ = false;
  bool clientIds_ = false;
  bool cursorHidden_ = false;
  std::vector<PointerBarrier> barriers_;
  std::unordered_map<std::string, Atom> atoms_;
};

}  // namespace

std::unique_ptr<Desktop> OpenX11Desktop() {
  const char* name = std::getenv("DISPLAY");
  if (!name || *name == '\0' || !QtOnX11()) return nullptr;
  Display* display = XOpenDisplay(name);
  if (!display) return nullptr;
  return std::make_unique<X11Desktop>(display);
}

}  // namespace qz
