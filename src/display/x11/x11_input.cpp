// One Xlib connection of our own, opened on first use and kept for the process:
// Qt talks to the server through its own connection, so this one never disturbs
// Qt's event handling. All calls come from the GUI thread.
#include "display/x11/x11_input.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "display/x11/display_check.h"
#include "platform/keyboard.h"
#include "platform/x11/virtual_keys.h"

// Xlib after Qt: its macros (None, Bool, Status, ...) would break Qt's headers.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
// clang-format on

#include "display/x11/x11_extension_libraries.h"

namespace qz {
namespace {

// Where a keysym sits on the keyboard: its keycode and whether Shift selects it.
struct KeyPlace {
  KeyCode keycode = 0;
  bool shift = false;
};

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

class X11Input {
 public:
  // The connection, or nullptr when X11 cannot serve; opened on the first call.
  static X11Input* Get() {
    Connection& connection = TheConnection();
    if (!connection.tried) {
      connection.tried = true;
      connection.input = Open();
    }
    return connection.input.get();
  }
  // The connection when it has been opened already.
  static X11Input* IfOpen() { return TheConnection().input.get(); }

  ~X11Input() {
    Restore();
    XCloseDisplay(display_);
  }
  X11Input(const X11Input&) = delete;
  X11Input& operator=(const X11Input&) = delete;

  void Send(const std::vector<KeyStroke>& strokes) {
    Restore();
    ReadMapping();
    for (const KeyStroke& stroke : strokes) Type(stroke);
    XSync(display_, False);
  }

  bool Down(int virtualKey) {
    char keys[32] = {};
    XQueryKeymap(display_, keys);
    for (KeyCode keycode : Keycodes(virtualKey)) {
      if (keys[keycode / 8] & (1 << (keycode % 8))) return true;
    }
    return false;
  }

  bool Pressed(int virtualKey) {
    ReadRawEvents();
    bool pressed = false;
    for (KeyCode keycode : Keycodes(virtualKey)) pressed |= pressed_.erase(keycode) > 0;
    return pressed;
  }

  // Gives every borrowed keycode its empty mapping back.
  void Restore() {
    if (borrowed_.empty()) return;
    KeySym none[2] = {NoSymbol, NoSymbol};
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    for (const auto& entry : borrowed_) XChangeKeyboardMapping(display_, entry.second, 2, none, 1);
    XSync(display_, False);
    XSetErrorHandler(previous);
    borrowed_.clear();
  }

 private:
  struct Connection {
    bool tried = false;
    std::unique_ptr<X11Input> input;
  };
  static Connection& TheConnection() {
    static Connection connection;
    return connection;
  }

  explicit X11Input(Display* display) : display_(display) {}

  static std::unique_ptr<X11Input> Open() {
    const char* name = std::getenv("DISPLAY");
    if (!name || *name == '\0' || !QtOnX11() || !XTest()) return nullptr;
    Display* display = XOpenDisplay(name);
    if (!display) return nullptr;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTest()->queryExtension(display, &event, &error, &major, &minor)) {
      XCloseDisplay(display);
      return nullptr;
    }
    std::unique_ptr<X11Input> input(new X11Input(display));
    input->SelectRawKeyPresses();
    return input;
  }

  // Raw key events reach this connection whatever window has the focus.
  void SelectRawKeyPresses() {
    int event = 0;
    int error = 0;
    const XInputFunctions* xinput = XInput();
    if (!xinput || !XQueryExtension(display_, "XInputExtension", &xiOpcode_, &event, &error))
      return;
    int major = 2;
    int minor = 2;
    if (xinput->queryVersion(display_, &major, &minor) != Success) {
      xiOpcode_ = -1;
      return;
    }
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof(bits);
    mask.mask = bits;
    xinput->selectEvents(display_, DefaultRootWindow(display_), &mask, 1);
    XSync(display_, False);
  }

  void ReadRawEvents() {
    if (xiOpcode_ < 0) return;
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      XGenericEventCookie& cookie = event.xcookie;
      if (cookie.type != GenericEvent || cookie.extension != xiOpcode_) continue;
      if (!XGetEventData(display_, &cookie)) continue;
      if (cookie.evtype == XI_RawKeyPress) {
        pressed_.insert(static_cast<KeyCode>(static_cast<XIRawEvent*>(cookie.data)->detail));
      }
      XFreeEventData(display_, &cookie);
    }
  }

  std::vector<KeyCode> Keycodes(int virtualKey) const {
    std::vector<KeyCode> keycodes;
    for (uint32_t keysym : KeysymsForVirtualKey(virtualKey)) {
      const KeyCode keycode = XKeysymToKeycode(display_, keysym);
      if (keycode != 0) keycodes.push_back(keycode);
    }
    return keycodes;
  }

  void ReadMapping() {
    XDisplayKeycodes(display_, &minKeycode_, &maxKeycode_);
    int perKeycode = 0;
    KeySym* map = XGetKeyboardMapping(display_, static_cast<KeyCode>(minKeycode_),
                                      maxKeycode_ - minKeycode_ + 1, &perKeycode);
    mapping_.assign(map, map + (maxKeycode_ - minKeycode_ + 1) * perKeycode);
    perKeycode_ = perKeycode;
    XFree(map);
  }

  KeySym MappedAt(int keycode, int level) const {
    if (level >= perKeycode_) return NoSymbol;
    return mapping_[static_cast<size_t>((keycode - minKeycode_) * perKeycode_ + level)];
  }

  std::optional<KeyPlace> Find(KeySym keysym) const {
    for (int level = 0; level < 2; ++level) {
      for (int keycode = minKeycode_; keycode <= maxKeycode_; ++keycode) {
        if (MappedAt(keycode, level) == keysym) {
          return KeyPlace{static_cast<KeyCode>(keycode), level == 1};
        }
      }
    }
    // A capital whose key lists only the small letter.
    KeySym lower = NoSymbol;
    KeySym upper = NoSymbol;
    XConvertCase(keysym, &lower, &upper);
    if (keysym == upper && lower != upper) {
      for (int keycode = minKeycode_; keycode <= maxKeycode_; ++keycode) {
        if (MappedAt(keycode, 0) == lower && MappedAt(keycode, 1) == NoSymbol) {
          return KeyPlace{static_cast<KeyCode>(keycode), true};
        }
      }
    }
    return std::nullopt;
  }

  bool Empty(int keycode) const {
    for (int level = 0; level < perKeycode_; ++level) {
      if (MappedAt(keycode, level) != NoSymbol) return false;
    }
    return true;
  }

  // A keycode the layout leaves empty, mapped to the keysym until Restore.
  std::optional<KeyPlace> Borrow(KeySym keysym) {
    for (const auto& entry : borrowed_) {
      if (entry.first == keysym) return KeyPlace{entry.second, false};
    }
    for (int keycode = maxKeycode_; keycode >= minKeycode_; --keycode) {
      if (!Empty(keycode) || IsBorrowed(keycode)) continue;
      KeySym both[2] = {keysym, keysym};
      XErrorHandler previous = XSetErrorHandler(IgnoreXError);
      XChangeKeyboardMapping(display_, keycode, 2, both, 1);
      XSync(display_, False);
      XSetErrorHandler(previous);
      borrowed_.emplace_back(keysym, static_cast<KeyCode>(keycode));
      return KeyPlace{static_cast<KeyCode>(keycode), false};
    }
    return std::nullopt;
  }

  bool IsBorrowed(int keycode) const {
    for (const auto& entry : borrowed_) {
      if (entry.second == keycode) return true;
    }
    return false;
  }

  void Key(KeySym keysym, bool down) {
    const KeyCode keycode = XKeysymToKeycode(display_, keysym);
    if (keycode != 0) XTest()->fakeKeyEvent(display_, keycode, down, CurrentTime);
  }

  void Modifiers(uint8_t modifiers, bool down) {
    if (modifiers & keymod::kShift) Key(XK_Shift_L, down);
    if (modifiers & keymod::kCtrl) Key(XK_Control_L, down);
    if (modifiers & keymod::kAlt) Key(XK_Alt_L, down);
  }

  void Type(const KeyStroke& stroke) {
    std::optional<KeyPlace> place = Find(stroke.keysym);
    if (!place) place = Borrow(stroke.keysym);
    if (!place) return;
    const auto modifiers =
        static_cast<uint8_t>(stroke.modifiers | (place->shift ? keymod::kShift : 0));
    Modifiers(modifiers, true);
    XTest()->fakeKeyEvent(display_, place->keycode, True, CurrentTime);
    XTest()->fakeKeyEvent(display_, place->keycode, False, CurrentTime);
    Modifiers(modifiers, false);
  }

  Display* display_;
  int xiOpcode_ = -1;
  std::set<KeyCode> pressed_;  // keycodes pressed since their last query
  int minKeycode_ = 0;
  int maxKeycode_ = 0;
  int perKeycode_ = 0;
  std::vector<KeySym> mapping_;  // the keyboard mapping read for one sending
  std::vector<std::pair<KeySym, KeyCode>> borrowed_;
};

}  // namespace

bool X11InputAvailable() { return X11Input::Get() != nullptr; }

bool SendKeyStrokes(const std::vector<KeyStroke>& strokes) {
  X11Input* input = X11Input::Get();
  if (!input) return false;
  input->Send(strokes);
  return true;
}

bool X11KeyDown(int virtualKey) {
  X11Input* input = X11Input::Get();
  return input && input->Down(virtualKey);
}

bool X11KeyPressed(int virtualKey) {
  X11Input* input = X11Input::Get();
  return input && input->Pressed(virtualKey);
}

void InstallX11Keyboard() {
  SetKeyStateProvider(X11KeyDown);
  SetKeyPressProvider(X11KeyPressed);
}

void ReleaseBorrowedKeys() {
  if (X11Input* input = X11Input::IfOpen()) input->Restore();
}

}  // namespace qz
