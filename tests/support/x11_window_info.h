#pragma once
// What the X server knows of a window: its size, where its client area lies on
// the screen, its _NET_WM_NAME (UTF-8), its EWMH states, its opacity and the
// frame extents the window manager gave it. Kept apart from Qt headers, which
// clash with Xlib's macros.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qz::test {

struct X11WindowInfo {
  int width = 0;
  int height = 0;
  std::string title;
  int screenX = 0;  // the client area's top-left corner in root coordinates
  int screenY = 0;
};

std::optional<X11WindowInfo> QueryX11Window(uint64_t window);

// A text property as stored: its type ("STRING", "COMPOUND_TEXT", ...) and its
// bytes.
struct X11Text {
  std::string type;
  std::string bytes;
};

// The window's WM_NAME, the title older X tools read; nullopt when it has none.
std::optional<X11Text> X11WmName(uint64_t window);

// The atom names in the window's _NET_WM_STATE ("_NET_WM_STATE_ABOVE", ...).
std::vector<std::string> X11NetWmStates(uint64_t window);

// _NET_WM_WINDOW_OPACITY (0 transparent .. 0xFFFFFFFF opaque); nullopt when the
// window has none, which means opaque.
std::optional<uint32_t> X11WindowOpacity(uint64_t window);

// The window manager has taken the window: its WM_STATE says normal or iconic.
bool X11WmManages(uint64_t window);

// Asks the window manager to close the window (_NET_CLOSE_WINDOW), as its close
// box does; a manager that does not hold the window at that moment ignores the
// request. False without a display.
bool X11RequestClose(uint64_t window);

// The window and every window above it are mapped.
bool X11WindowViewable(uint64_t window);

// A window manager has announced itself on the root window
// (_NET_SUPPORTING_WM_CHECK); a window mapped before that stays unmanaged.
bool X11WindowManagerRunning();

// Whether some client owns the selection of that name.
bool X11SelectionOwned(const std::string& name);

// _NET_FRAME_EXTENTS: left, right, top, bottom; nullopt when not set.
std::optional<std::array<int, 4>> X11FrameExtents(uint64_t window);

// Takes a hint (an atom name) out of the _NET_SUPPORTED list of the root window,
// as a window manager without it announces; X11AnnounceHint puts it back. True
// when the list changed.
bool X11WithdrawHint(const std::string& hint);
bool X11AnnounceHint(const std::string& hint);

// Takes the frame request (_NET_REQUEST_FRAME_EXTENTS) out of the window
// manager's announced hints while it lives, when asked to: a window manager
// that does not say a frame in advance.
class FrameRequestWithdrawn {
 public:
  explicit FrameRequestWithdrawn(bool withdraw)
      : withdrawn_(withdraw && X11WithdrawHint(kRequest)) {}
  ~FrameRequestWithdrawn() {
    if (withdrawn_) X11AnnounceHint(kRequest);
  }
  FrameRequestWithdrawn(const FrameRequestWithdrawn&) = delete;
  FrameRequestWithdrawn& operator=(const FrameRequestWithdrawn&) = delete;
  bool Withdrawn() const { return withdrawn_; }

 private:
  static constexpr const char* kRequest = "_NET_REQUEST_FRAME_EXTENTS";
  bool withdrawn_;
};

}  // namespace qz::test
