// The grabs live on one Xlib connection of our own, opened on the first grab and
// kept for the process; closing it would release them all. X errors of a grab
// (BadAccess when another client holds the combination) come back through an
// error handler of our own during a synchronous round trip.
#include "display/x11/global_hotkeys.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <vector>

#include "display/x11/display_check.h"
#include "display/x11/input_record.h"
#include "platform/x11/virtual_keys.h"

// Xlib after Qt: its macros (None, Bool, Status, ...) would break Qt's headers.
// clang-format off
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>
// clang-format on

namespace qz {
namespace {

// The first X error during a grab; set by GrabErrorHandler.
int gGrabError = 0;

std::function<void(int32_t)>& HotkeyHandler() {
  static std::function<void(int32_t)> handler;
  return handler;
}

int GrabErrorHandler(Display*, XErrorEvent* error) {
  if (gGrabError == 0) gGrabError = error->error_code;
  return 0;
}

// Actions the server carries out itself without handing the key on: switching
// to another console or screen, ending the server, and its private ones
// (dropping grabs, changing the video mode).
bool IsServerAction(unsigned char type) {
  return type == XkbSA_SwitchScreen || type == XkbSA_Terminate || type == XkbSA_XFree86Private;
}

// The shift level a key reaches in a group with the modifiers held.
int LevelOf(XkbDescPtr xkb, KeyCode keycode, int group, unsigned modifiers) {
  const XkbKeyTypePtr type = XkbKeyKeyType(xkb, keycode, group);
  const unsigned held = modifiers & type->mods.mask;
  for (int i = 0; i < type->map_count; ++i) {
    const XkbKTMapEntryRec& entry = type->map[i];
    if (entry.active && entry.mods.mask == held) return entry.level;
  }
  return 0;
}

// Whether the server's keymap gives the key with these modifiers an action of
// its own (Ctrl+Alt+F1 to F12 switch the console), in any of the key's groups:
// a grab of it would be granted and never fire.
bool ServerKeeps(Display* display, KeyCode keycode, unsigned modifiers) {
  const XkbDescPtr xkb =
      XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask | XkbKeyActionsMask, XkbUseCoreKbd);
  if (!xkb) return false;
  bool kept = false;
  if (XkbKeycodeInRange(xkb, keycode) && XkbKeyHasActions(xkb, keycode)) {
    for (int group = 0; group < XkbKeyNumGroups(xkb, keycode) && !kept; ++group) {
      const XkbAction* action =
          XkbKeyActionEntry(xkb, keycode, LevelOf(xkb, keycode, group, modifiers), group);
      kept = action && IsServerAction(action->type);
    }
  }
  XkbFreeKeyboard(xkb, 0, True);
  return kept;
}

struct KeyGrab {
  int32_t id = 0;
  KeyCode keycode = 0;
  unsigned modifiers = 0;
};

class HotkeyConnection {
 public:
  // The connection, opened on the first call; nullptr when X11 cannot serve.
  static HotkeyConnection* Get() {
    static bool tried = false;
    if (!tried) {
      tried = true;
      Held() = Open();
    }
    return Held().get();
  }
  // The connection when it has been opened already.
  static HotkeyConnection* IfOpen() { return Held().get(); }

  HotkeyConnection(const HotkeyConnection&) = delete;
  HotkeyConnection& operator=(const HotkeyConnection&) = delete;
  ~HotkeyConnection() {
    delete notifier_.data();
    XCloseDisplay(display_);
  }

  bool Grab(int32_t id, int virtualKey, int systemModifiers) {
    Ungrab(id);
    std::vector<KeyCode> keycodes;
    for (uint32_t keysym : KeysymsForVirtualKey(virtualKey)) {
      const KeyCode keycode = XKeysymToKeycode(display_, keysym);
      if (keycode != 0) keycodes.push_back(keycode);
    }
    if (keycodes.empty()) return false;
    const unsigned modifiers = XModifierMask(systemModifiers);
    for (KeyCode keycode : keycodes) {
      if (ServerKeeps(display_, keycode, modifiers)) return false;
    }
    gGrabError = 0;
    XErrorHandler previous = XSetErrorHandler(GrabErrorHandler);
    for (KeyCode keycode : keycodes) {
      for (unsigned locks : LockVariants()) {
        XGrabKey(display_, keycode, modifiers | locks, Root(), True, GrabModeAsync, GrabModeAsync);
      }
      grabs_.push_back({id, keycode, modifiers});
    }
    XSync(display_, False);
    XSetErrorHandler(previous);
    const bool granted = gGrabError == 0;
    if (!granted) Ungrab(id);
    // The round trip may have queued key presses that the socket no longer signals.
    if (notifier_) QTimer::singleShot(0, notifier_.data(), [this] { ReadEvents(); });
    return granted;
  }

  void Ungrab(int32_t id) {
    bool any = false;
    XErrorHandler previous = XSetErrorHandler(GrabErrorHandler);
    for (auto grab = grabs_.begin(); grab != grabs_.end();) {
      if (grab->id != id) {
        ++grab;
        continue;
      }
      for (unsigned locks : LockVariants()) {
        XUngrabKey(display_, grab->keycode, grab->modifiers | locks, Root());
      }
      grab = grabs_.erase(grab);
      any = true;
    }
    if (any) XSync(display_, False);
    XSetErrorHandler(previous);
  }

  bool AnyGrab() const { return !grabs_.empty(); }

 private:
  explicit HotkeyConnection(Display* display) : display_(display) {
    // Owned by the application, so it goes before the event loop does.
    notifier_ = new QSocketNotifier(ConnectionNumber(display_), QSocketNotifier::Read,
                                    QCoreApplication::instance());
    QObject::connect(notifier_.data(), &QSocketNotifier::activated, [this] { ReadEvents(); });
    numLock_ = NumLockMask();
  }

  static std::unique_ptr<HotkeyConnection> Open() {
    const char* name = std::getenv("DISPLAY");
    if (!name || *name == '\0' || !QtOnX11() || !QCoreApplication::instance()) return nullptr;
    Display* display = XOpenDisplay(name);
    if (!display) return nullptr;
    return std::unique_ptr<HotkeyConnection>(new HotkeyConnection(display));
  }

  static std::unique_ptr<HotkeyConnection>& Held() {
    static std::unique_ptr<HotkeyConnection> connection;
    return connection;
  }

  Window Root() const { return DefaultRootWindow(display_); }

  // The modifier that the NumLock key sets in this server's mapping.
  unsigned NumLockMask() const {
    const KeyCode numLock = XKeysymToKeycode(display_, XK_Num_Lock);
    XModifierKeymap* map = XGetModifierMapping(display_);
    unsigned mask = 0;
    if (!map) return mask;
    for (int modifier = 0; modifier < 8 && numLock != 0; ++modifier) {
      for (int k = 0; k < map->max_keypermod; ++k) {
        if (map->modifiermap[modifier * map->max_keypermod + k] == numLock) mask = 1u << modifier;
      }
    }
    XFreeModifiermap(map);
    return mask;
  }

  std::vector<unsigned> LockVariants() const {
    std::vector<unsigned> variants = {0, LockMask};
    if (numLock_ != 0 && numLock_ != LockMask) {
      variants.push_back(numLock_);
      variants.push_back(numLock_ | LockMask);
    }
    return variants;
  }

  void ReadEvents() {
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type != KeyPress) continue;
      const unsigned state = event.xkey.state & ~(LockMask | numLock_);
      for (const KeyGrab& grab : grabs_) {
        if (grab.keycode != event.xkey.keycode || grab.modifiers != (state & 0xFF)) continue;
        // The hooks see the key before the hotkey does: their label is deferred
        // first, and the hotkey's takes its place.
        ReadRecordedInput();
        if (HotkeyHandler()) HotkeyHandler()(grab.id);
        break;
      }
    }
  }

  Display* display_;
  QPointer<QSocketNotifier> notifier_;
  std::vector<KeyGrab> grabs_;
  unsigned numLock_ = 0;
};

}  // namespace

unsigned XModifierMask(int systemModifiers) {
  unsigned mask = 0;
  if (systemModifiers & hotkeymod::kAlt) mask |= Mod1Mask;
  if (systemModifiers & hotkeymod::kCtrl) mask |= ControlMask;
  if (systemModifiers & hotkeymod::kShift) mask |= ShiftMask;
  if (systemModifiers & hotkeymod::kWin) mask |= Mod4Mask;
  return mask;
}

bool GrabGlobalHotkey(int32_t id, int virtualKey, int systemModifiers) {
  HotkeyConnection* connection = HotkeyConnection::Get();
  return connection && connection->Grab(id, virtualKey, systemModifiers);
}

void UngrabGlobalHotkey(int32_t id) {
  if (HotkeyConnection* connection = HotkeyConnection::IfOpen()) connection->Ungrab(id);
}

bool AnyGlobalHotkeyGrabbed() {
  const HotkeyConnection* connection = HotkeyConnection::IfOpen();
  return connection && connection->AnyGrab();
}

void SetGlobalHotkeyHandler(std::function<void(int32_t id)> handler) {
  HotkeyHandler() = std::move(handler);
}

}  // namespace qz
