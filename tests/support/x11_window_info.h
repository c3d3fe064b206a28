#pragma once
// What the X server knows of a window: its size and its _NET_WM_NAME (UTF-8).
// Kept apart from Qt headers, which clash with Xlib's macros.
#include <cstdint>
#include <optional>
#include <string>

namespace qz::test {

struct X11WindowInfo {
  int width = 0;
  int height = 0;
  std::string title;
};

std::optional<X11WindowInfo> QueryX11Window(uint64_t window);

}  // namespace qz::test
