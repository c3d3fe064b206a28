#include "platform/files/xdg_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace qz {

std::string UserHomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  const passwd* user = getpwuid(geteuid());
  return user && user->pw_dir ? user->pw_dir : "";
}

std::string XdgBaseFolder(const char* setting, const char* belowHome) {
  const char* value = std::getenv(setting);
  if (value && value[0] == '/') return value;
  const std::string home = UserHomeFolder();
  return home.empty() ? "" : home + "/" + belowHome;
}

}  // namespace qz
