#pragma once
// The desktop of windows as scripts see it: every window of every program,
// its title, class, state and rectangles, the pointer and synthetic clicks, and
// the requests a script may make of the window manager. On X11 one adapter
// serves it over a connection of its own; without X11 a desktop with no
// windows answers and does nothing. Tests install a fake.
//
// The tree: the children of window 0 (the desktop) are the top-level windows
// of the programs, topmost first. A window manager's frame is transparent: a
// framed window is a child of the desktop (depth 1) and its own children are
// depth 2. Handles are X window ids. Texts are Windows-1252.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qz {

using WindowId = uint64_t;

inline constexpr WindowId kDesktopWindow = 0;
// The longest title a window search hands out; longer titles are cut.
inline constexpr size_t kMaxWindowTitle = 299;

// States a window manager keeps for a window (EWMH _NET_WM_STATE).
enum class DesktopState { kMaximized, kHidden, kAbove, kSkipTaskbar, kDemandsAttention };

// The mouse buttons of synthetic clicks.
enum class MouseButton { kLeft = 1, kMiddle = 2, kRight = 3 };

// Key flags a click sent to a window carries.
namespace clickflag {
inline constexpr unsigned kShift = 1;
inline constexpr unsigned kCtrl = 2;
}  // namespace clickflag

// The _MOTIF_WM_HINTS record, in the bits of its flags, functions and
// decorations words.
struct MotifHints {
  unsigned long flags = 0;
  unsigned long functions = 0;
  unsigned long decorations = 0;
};
namespace motif {
inline constexpr unsigned long kFunctionsSet = 1;
inline constexpr unsigned long kDecorationsSet = 2;
inline constexpr unsigned long kFuncResize = 2;
inline constexpr unsigned long kFuncMove = 4;
inline constexpr unsigned long kFuncMinimize = 8;
inline constexpr unsigned long kFuncMaximize = 16;
inline constexpr unsigned long kFuncClose = 32;
inline constexpr unsigned long kDecorBorder = 2;
inline constexpr unsigned long kDecorResize = 4;
inline constexpr unsigned long kDecorTitle = 8;
inline constexpr unsigned long kDecorMenu = 16;
inline constexpr unsigned long kDecorMinimize = 32;
inline constexpr unsigned long kDecorMaximize = 64;
}  // namespace motif

class Desktop {
 public:
  virtual ~Desktop() = default;

  // False for the desktop without X11: it has no windows and does nothing.
  virtual bool Available() = 0;

  // Windows. Every call takes any number as a handle: a handle that names no
  // window gives nothing (empty texts, no rectangle, no children) and no error.
  virtual std::vector<WindowId> Children(WindowId parent) = 0;
  // The parent in the tree; kDesktopWindow for a top-level window and for none.
  virtual WindowId Parent(WindowId window) = 0;
  virtual bool Exists(WindowId window) = 0;
  // The window is not unmapped (a child of a hidden window counts as visible).
  virtual bool Visible(WindowId window) = 0;
  virtual std::string Title(WindowId window) = 0;
  virtual std::string ClassName(WindowId window) = 0;
  // The client area in screen pixels.
  virtual std::optional<QRect> ClientRect(WindowId window) = 0;
  // The outer rectangle: the client area and the frame around it.
  virtual std::optional<QRect> FrameRect(WindowId window) = 0;
  // The deepest window under a screen point; 0 when none.
  virtual WindowId WindowAt(QPoint point) = 0;
  // The active window of the window manager; 0 when none.
  virtual WindowId ActiveWindow() = 0;
  virtual QSize ScreenSize() = 0;
  // The desktop without the panels (EWMH _NET_WORKAREA); the screen otherwise.
  virtual QRect WorkArea() = 0;
  virtual bool HasState(WindowId window, DesktopState state) = 0;
  // A property of 32-bit items by its names (atom and type), as stored.
  virtual std::vector<unsigned long> Property32(WindowId window, const std::string& name,
                                                const std::string& type) = 0;
  // The process of the program that made the window, as the X server knows it
  // (a client on this machine); 0 when it cannot tell.
  virtual int64_t ClientProcess(WindowId /*window*/) { return 0; }
  // The window's icon closest to the size; a null image when it has none.
  virtual QImage Icon(WindowId window, int size) = 0;
  // A compositing manager runs (it draws translucent windows).
  virtual bool Compositing() = 0;

  // Requests to the window manager; a window that is gone takes them silently.
  virtual void MoveFrame(WindowId window, const QRect& frame) = 0;
  virtual void Activate(WindowId window) = 0;
  virtual void Close(WindowId window) = 0;
  virtual void Iconify(WindowId window) = 0;
  virtual void SetState(WindowId window, DesktopState state, bool on) = 0;
  virtual void SetTitle(WindowId window, const std::string& title) = 0;
  // Alpha 0..255; 255 removes the translucency.
  virtual void SetOpacity(WindowId window, int alpha) = 0;
  // A window that cannot be moved keeps its place against the user's drags.
  virtual void SetMovable(WindowId window, bool movable) = 0;
  // Puts the window below the others without moving or activating it.
  virtual void Lower(WindowId /*window*/) {}
  // The Motif hints window managers read: which functions they offer on the
  // window and which frame parts they draw (flags: 1 functions, 2 decorations).
  virtual void SetMotifHints(WindowId /*window*/, const MotifHints& /*hints*/) {}
  // The number of an atom, to compare the items of atom properties; 0 when the
  // desktop has none.
  virtual unsigned long AtomNumber(const std::string& /*name*/) { return 0; }

  // The pointer.
  virtual QPoint PointerPos() = 0;
  virtual void WarpPointer(QPoint point) = 0;
  // Button input as a person gives it, where the pointer stands.
  virtual void FakeButton(MouseButton button, bool press) = 0;
  // A button event sent to one window only, at a point of the window (clickflag bits).
  virtual void SendButton(WindowId window, MouseButton button, bool press, unsigned flags,
                          QPoint inWindow) = 0;
  virtual void SetCursorHidden(bool hidden) = 0;
  // Keeps the pointer inside the rectangle; nothing lets it go again.
  virtual void ConfinePointer(const std::optional<QRect>& area) = 0;
  virtual void Beep() = 0;
};

// The desktop the program uses: an installed one, else the X11 adapter when X11
// serves, else the desktop without windows.
Desktop& TheDesktop();
// The desktop when one has been made already; nothing opens a connection.
Desktop* OpenedDesktop();
// Makes a desktop the program's (tests: a fake); nullptr goes back to the own one.
void InstallDesktop(std::unique_ptr<Desktop> desktop);

// The top-level window a window belongs to (itself at depth 1); 0 for none.
WindowId TopLevelOf(Desktop& desktop, WindowId window);

}  // namespace qz
