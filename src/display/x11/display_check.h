#pragma once
// Whether the display that the environment names can be opened. Qt's platforms
// end the process when theirs cannot, so the program asks first and runs on
// Qt's offscreen platform instead.
#include <optional>
#include <string>

namespace qz {

// Nothing when a display can be used: an X server at DISPLAY that accepts a
// connection, or a Wayland socket at WAYLAND_DISPLAY. Otherwise the display
// named ("" when neither variable names one).
std::optional<std::string> UnusableDisplay();

// The platform Qt runs on lets a connection of our own act on the X server's
// windows: no Qt application at all, or Qt on xcb.
bool QtOnX11();

}  // namespace qz
