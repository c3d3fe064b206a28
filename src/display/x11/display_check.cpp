#include "display/x11/display_check.h"
#include "platform/app/display_gate.h"

#include <sys/stat.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <string_view>
#include <thread>

// Xlib after Qt: its macros (None, Bool, Status, ...) would break Qt's headers.
// clang-format off
#include <X11/Xlib.h>
// clang-format on

namespace qz {
namespace {

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A server that takes the connection but never answers (a stopped one, a host
// that drops the packets) would hold the program for ever: after this long it
// counts as not answering.
constexpr auto kDisplayAnswerTime = std::chrono::seconds(3);

bool XServerAccepts(std::string_view name) {
  if (name.empty()) return false;
  // The attempt runs on a thread of its own, which is left behind when the
  // server does not answer in time; it ends by itself if the server ever does.
  auto answer = std::make_shared<std::promise<bool>>();
  std::future<bool> accepted = answer->get_future();
  std::thread([answer, display = std::string(name)] {
    Display* connection = XOpenDisplay(display.c_str());
    if (connection) XCloseDisplay(connection);
    answer->set_value(connection != nullptr);
  }).detach();
  if (accepted.wait_for(kDisplayAnswerTime) != std::future_status::ready) return false;
  return accepted.get();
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

bool QtOnX11() {
  if (NeedDisplay() && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    return QGuiApplication::platformName() == QLatin1String("xcb");
  }
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  return !platform || *platform == '\0' || std::strncmp(platform, "xcb", 3) == 0;
}

}  // namespace qz
