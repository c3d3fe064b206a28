#pragma once
// The window and desktop helpers that take a window handle: a window of this
// program is changed through its form (which keeps its state), any other
// window through the window manager. Failures change nothing and report
// nothing; a handle that names no window is taken silently.
#include <cstdint>
#include <string>

namespace qz {

// The window's title.
void SetWindowTitle(int64_t window, const std::string& title);
// Translucency in percent (0 opaque .. 100 invisible); a colour key other than
// -1 cuts that colour out, which only this program's windows can do.
void SetWindowTransparency(int64_t window, int percent, int32_t colourKey);
// notTopmost 0 puts the window above the others, any other value back among them.
void SetTopmost(int64_t window, int32_t notTopmost);
// show -1 gives the window a taskbar button, 0 takes it away; other values
// leave it.
void SetShowInTaskbar(int64_t window, int32_t show);
// Asks for the user's attention; a negative count stops asking.
void FlashWindowCount(int64_t window, int32_t count);
// A window that is not movable keeps its place against the user's drags; its
// system menu is reset either way.
void SetWindowMovable(int64_t window, bool movable);
// The desktop without the panels: its height in twips, its width into width.
int32_t GetWorkAreaSize(int32_t& width);
// A compositing manager draws translucent windows.
bool IsAeroActive();
// Compositing belongs to the desktop session, not to a program: nothing happens.
void EnableAero(int32_t on);

}  // namespace qz
