#include "system/folders/folder_walk.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "core/run/run_loop.h"
#include "platform/app/core_application.h"
#include "platform/files/dir_listing.h"
#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "platform/files/unique_fd.h"

namespace qz {

namespace {

// A folder path ends with the separator it uses last ("/" when it uses none).
void EndWithSeparator(std::string& path) {
  if (path.empty() || path.back() == '/' || path.back() == '\\') return;
  const size_t last = path.find_last_of("/\\");
  path += last == std::string::npos ? '/' : path[last];
}

bool OnTheWay(const WalkWay* way, const struct stat& folder) {
  for (; way; way = way->outer.get()) {
    if (way->device == folder.st_dev && way->inode == folder.st_ino) return true;
  }
  return false;
}

std::shared_ptr<const WalkWay> Within(const struct stat& folder,
                                      std::shared_ptr<const WalkWay> outer) {
  return std::make_shared<const WalkWay>(WalkWay{folder.st_dev, folder.st_ino, std::move(outer)});
}

// The way from "/" down to a native folder through its parents (one lookup of
// ".." per level); none when the folder cannot be looked at.
std::shared_ptr<const WalkWay> WayDownTo(const std::string& nativeFolder) {
  std::vector<struct stat> upwards;
  UniqueFd folder(open(nativeFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  struct stat info;
  while (folder.Get() >= 0 && fstat(folder.Get(), &info) == 0) {
    if (!upwards.empty() && upwards.back().st_dev == info.st_dev &&
        upwards.back().st_ino == info.st_ino) {
      break;  // the root is its own parent
    }
    upwards.push_back(info);
    folder.Reset(openat(folder.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
  }
  std::shared_ptr<const WalkWay> way;
  for (auto level = upwards.rbegin(); level != upwards.rend(); ++level) {
    way = Within(*level, std::move(way));
  }
  return way;
}

}  // namespace

FolderWalk::FolderWalk() : eventsRan_(std::chrono::steady_clock::now()) {}

WalkFolder FolderWalk::Start(std::string_view scriptFolder) {
  WalkFolder start{std::string(scriptFolder), std::string(), nullptr};
  EndWithSeparator(start.path);
  if (!start.path.empty()) start.nativePath = MapPath(start.path);
  if (start.nativePath) start.way = WayDownTo(start.nativePath->empty() ? "." : *start.nativePath);
  return start;
}

std::vector<WalkFolder> FolderWalk::Subfolders(const WalkFolder& folder, bool hiddenNames) const {
  std::vector<WalkFolder> subfolders;
  if (!folder.nativePath) return subfolders;
  const char separator = folder.path.empty() ? '/' : folder.path.back();
  for (const DirEntry& entry : ListDirectory(*folder.nativePath, {.filter = fileattr::kAny})) {
    if (!(entry.attributes & fileattr::kFolder)) continue;
    if (!hiddenNames && IsHiddenName(entry.name)) continue;
    std::string native = *folder.nativePath + entry.name + '/';
    struct stat info;
    std::shared_ptr<const WalkWay> way = folder.way;
    if (stat(native.c_str(), &info) == 0) {
      if (OnTheWay(folder.way.get(), info)) continue;  // a way back: the walk would not end
      way = Within(info, std::move(way));
    }
    subfolders.push_back(
        {folder.path + entry.scriptName + separator, std::move(native), std::move(way)});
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
  if (now - eventsRan_ < kEventPumpInterval) return;
  eventsRan_ = now;
  LetEventsThrough();
}

}  // namespace qz
