#include "display/session/session_bus.h"

#include <sys/stat.h>

#include <QDBusConnection>
#include <cstdlib>
#include <string>

namespace qz {
namespace {

bool SessionBusAvailable() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  // Where libdbus looks without an address, before it starts a bus of its own.
  const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
  if (!runtimeFolder || !*runtimeFolder) return false;
  struct stat info;
  return stat((std::string(runtimeFolder) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

void SettleMissingSessionBus() {
  // Without an X display libdbus starts nothing: there is nothing to settle.
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display || SessionBusAvailable()) return;
  // An address of no known kind fails at once instead of starting a bus; Qt keeps
  // the failed connection as the session bus, so nothing asks libdbus again.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  QDBusConnection::sessionBus();
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace qz
