#include "system/folders/folder_walk.h"

#include <sys/stat.h>

#include <QCoreApplication>

#include "core/run/run_loop.h"
#include "platform/files/dir_listing.h"
#include "platform/files/paths.h"

namespace qz {

namespace {

// A folder path ends with the separator it uses last ("/" when it uses none).
void EndWithSeparator(std::string& path) {
  if (path.empty() || path.back() == '/' || path.back() == '\\') return;
  const size_t last = path.find_last_of("/\\");
  path += last == std::string::npos ? '/' : path[last];
}

}  // namespace

FolderWalk::FolderWalk() : eventsRan_(std::chrono::steady_clock::now()) {}

WalkFolder FolderWalk::Start(std::string_view scriptFolder) {
  WalkFolder start{std::string(scriptFolder), std::string()};
  EndWithSeparator(start.path);
  if (!start.path.empty()) start.nativePath = MapPath(start.path);
  if (start.nativePath) Enter(start.nativePath->empty() ? "." : *start.nativePath);
  return start;
}

std::vector<WalkFolder> FolderWalk::Subfolders(const WalkFolder& folder) {
  std::vector<WalkFolder> subfolders;
  if (!folder.nativePath) return subfolders;
  const char separator = folder.path.empty() ? '/' : folder.path.back();
  for (const DirEntry& entry : ListDirectory(*folder.nativePath, {.filter = fileattr::kAny})) {
    if (!(entry.attributes & fileattr::kFolder) || entry.link) continue;
    std::string native = *folder.nativePath + entry.name + '/';
    if (Enter(native)) {
      subfolders.push_back({folder.path + entry.scriptName + separator, std::move(native)});
    }
  }
  return subfolders;
}

bool FolderWalk::Enter(const std::string& nativeFolder) {
  struct stat info;
  if (stat(nativeFolder.c_str(), &info) != 0) return true;
  return entered_.emplace(info.st_dev, info.st_ino).second;
}

void FolderWalk::LetEventsRun() {
  const auto now = std::chrono::steady_clock::now();
  if (now - eventsRan_ < kEventPumpInterval || !QCoreApplication::instance()) return;
  eventsRan_ = now;
  QCoreApplication::processEvents();
}

}  // namespace qz
