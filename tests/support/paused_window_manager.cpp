#include "support/paused_window_manager.h"

#include <dirent.h>

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace qz::test {
namespace {

constexpr const char* kWindowManager = "openbox";

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool AllDigits(const std::string& name) {
  if (name.empty()) return false;
  for (const char c : name) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Other displays (other test runs on this machine) have window managers of
// their own: only the one started with this DISPLAY is ours.
bool RunsOnDisplay(const std::string& folder, const std::string& display) {
  const std::string environment = FileText(folder + "/environ");
  const std::string wanted = "DISPLAY=" + display;
  size_t start = 0;
  while (start < environment.size()) {
    size_t end = environment.find('\0', start);
    if (end == std::string::npos) end = environment.size();
    if (environment.compare(start, end - start, wanted) == 0) return true;
    start = end + 1;
  }
  return false;
}

pid_t WindowManagerOfDisplay() {
  const char* display = std::getenv("DISPLAY");
  if (!display) return 0;
  DIR* folder = opendir("/proc");
  if (!folder) return 0;
  pid_t found = 0;
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (!AllDigits(name)) continue;
    const std::string process = "/proc/" + name;
    if (FileText(process + "/comm") != std::string(kWindowManager) + "\n") continue;
    if (!RunsOnDisplay(process, display)) continue;
    found = static_cast<pid_t>(std::atoi(name.c_str()));
    break;
  }
  closedir(folder);
  return found;
}

}  // namespace

PausedWindowManager::PausedWindowManager() {
  const pid_t pid = WindowManagerOfDisplay();
  if (pid > 0 && kill(pid, SIGSTOP) == 0) pid_ = pid;
}

PausedWindowManager::~PausedWindowManager() {
  if (pid_ > 0) kill(pid_, SIGCONT);
}

}  // namespace qz::test
