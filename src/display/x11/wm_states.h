#pragma once
// The window manager's view of our own top-level windows through EWMH: the
// states "above the others" and "no taskbar button", the opacity, and the frame
// extents the window manager drew around a window. Requests go through Qt's own X11
// connection, so they are ordered with what Qt itself sent for the window.
//
// Without X11 (Qt on the offscreen or another platform) nothing is sent and
// nothing is known; nothing is reported.
#include <QMargins>
#include <QPoint>
#include <chrono>
#include <cstdint>
#include <optional>

namespace qz {

enum class WmState { kAbove, kSkipTaskbar };

// Sets or clears the state: a client message to the root window (the window
// manager keeps the property of a window it manages), and for a window that is
// not mapped the property itself as well (read when the window is mapped).
// False without X11.
bool SetWmState(uint64_t window, WmState state, bool on);

// Writes the window's _NET_WM_WINDOW_OPACITY for an alpha of 0..255 (a
// compositing manager draws the window that translucent); 255 removes it. False
// without X11.
bool SetWmOpacity(uint64_t window, int alpha);

// _NET_FRAME_EXTENTS of the window (left, top, right, bottom); nullopt when the
// window manager has not set it or X11 is not there.
std::optional<QMargins> WmFrameExtents(uint64_t window);

// The window manager has taken the window (WM_STATE normal or iconic): the
// frame extents it wrote are the frame around it. A manager that lets a window
// go may leave extents of its own on it (openbox writes zeros). False without a
// window manager and without X11.
bool WmManages(uint64_t window);

// Takes _NET_FRAME_EXTENTS off a window the window manager has not mapped: an
// answer to a request for frame parts the window no longer has.
void ForgetWmFrameExtents(uint64_t window);

// A window manager runs that says in advance which frame a window will get: it
// announces _NET_REQUEST_FRAME_EXTENTS. False without X11.
bool WmAnswersFrameRequests();

// Asks the window manager for the frame it will put around a window it has not
// mapped yet (_NET_REQUEST_FRAME_EXTENTS) and waits at most `wait` for the answer
// in _NET_FRAME_EXTENTS. nullopt when no window manager that knows the request
// runs, when it did not answer in time, or without X11.
std::optional<QMargins> RequestWmFrameExtents(uint64_t window, std::chrono::milliseconds wait);

// Waits at most `wait` until the window manager has taken the window (it set
// WM_STATE to normal or iconic) or, with `managed` false, let it go again
// (WM_STATE gone or withdrawn). A client that withdraws a window the manager is
// still taking, or maps it again before the manager let it go, leaves the window
// unmapped for good: the manager reads the withdrawal only after the new map
// request. True at once when no window manager runs, for a window no manager
// takes (override-redirect) and without X11; false when the wait ran out.
bool AwaitWmState(uint64_t window, bool managed, std::chrono::milliseconds wait);

// Whether the window manager shows the window maximised (both maximised states
// in _NET_WM_STATE); nullopt while no manager holds the window (no manager
// runs, the window is hidden or override-redirect) and without X11.
std::optional<bool> WmMaximized(uint64_t window);

// Asks the window manager to maximise the window in both directions or, with
// `maximized` false, to restore it (adding a state the window has, or removing
// one it lacks, changes nothing). False when no manager holds the window and
// without X11.
bool RequestWmMaximized(uint64_t window, bool maximized);

// Waits at most `wait` until the window manager shows the window maximised
// (both maximised states in _NET_WM_STATE) or, with `maximized` false, no
// longer maximised (neither). True at once when no window manager runs, for
// a window no manager takes or holds now (a hidden one) and without X11; false
// when the wait ran out.
bool AwaitWmMaximized(uint64_t window, bool maximized, std::chrono::milliseconds wait);

// Waits at most `wait` until the client area of a window the manager holds
// stands at `origin` on the screen (in X's pixels). True once it does, at once
// for a window no manager holds now (a hidden one) and without X11; false when
// the wait ran out.
bool AwaitClientAt(uint64_t window, QPoint origin, std::chrono::milliseconds wait);

// Asks the window manager to move a window it holds so that its client area
// stands at `origin` (in X's pixels), keeping its size. False when no manager
// holds the window and without X11.
bool RequestWmClientAt(uint64_t window, QPoint origin);

}  // namespace qz
