#include "platform/x11/display_check.h"

#include <X11/Xlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string_view>

namespace qz {
namespace {

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool XServerAccepts(std::string_view name) {
  if (name.empty()) return false;
  Display* display = XOpenDisplay(std::string(name).c_str());
  if (!display) return false;
  XCloseDisplay(display);
  return true;
}

// A relative socket name lies in the user's runtime folder.
bool WaylandSocketExists(std::string_view name) {
  if (name.empty()) return false;
  std::string path(name);
  if (path.front() != '/') path = std::string(Variable("XDG_RUNTIME_DIR")) + "/" + path;
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

std::optional<std::string> UnusableDisplay() {
  const std::string_view x11 = Variable("DISPLAY");
  const std::string_view wayland = Variable("WAYLAND_DISPLAY");
  if (XServerAccepts(x11) || WaylandSocketExists(wayland)) return std::nullopt;
  return std::string(x11.empty() ? wayland : x11);
}

}  // namespace qz
