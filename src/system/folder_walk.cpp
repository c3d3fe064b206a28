#include "system/folder_walk.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <optional>

#include "core/run/run_loop.h"
#include "platform/paths.h"
#include "system/file_listing.h"

namespace qz {

FolderWalk::FolderWalk() : eventsRan_(std::chrono::steady_clock::now()) {}

bool FolderWalk::Enter(const std::string& nativeFolder) {
  struct stat info;
  if (stat(nativeFolder.c_str(), &info) != 0) return true;
  return entered_.emplace(info.st_dev, info.st_ino).second;
}

void FolderWalk::Start(std::string_view scriptFolder) {
  const std::optional<std::string> native = MapPath(scriptFolder.empty() ? "." : scriptFolder);
  if (native) Enter(*native);
}

std::vector<std::string> FolderWalk::Subfolders(std::string_view folders) {
  std::vector<std::string> paths;
  for (const Subfolder& subfolder : ListSubfolders(folders)) {
    if (subfolder.link || !Enter(subfolder.nativePath)) continue;
    // The separator that stands between the listed folder and the name.
    const char separator = subfolder.path[subfolder.path.size() - subfolder.name.size() - 1];
    paths.push_back(subfolder.path + separator);
  }
  return paths;
}

void FolderWalk::LetEventsRun() {
  const auto now = std::chrono::steady_clock::now();
  if (now - eventsRan_ < kEventPumpInterval || !QCoreApplication::instance()) return;
  eventsRan_ = now;
  QCoreApplication::processEvents();
}

}  // namespace qz
