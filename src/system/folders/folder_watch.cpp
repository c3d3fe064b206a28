#include "system/folders/folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <vector>

#include "core/calls/label_calls.h"
#include "core/state/sys_state.h"
#include "platform/app/core_application.h"
#include "platform/files/dir_listing.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "system/folders/folder_watch_labels.h"

namespace qz {
namespace {

constexpr int32_t kRenamed = 1;
constexpr int32_t kCreated = 2;
constexpr int32_t kDeleted = 4;
constexpr int32_t kFolderCreated = 8;
constexpr int32_t kFolderRemoved = 16;
constexpr int32_t kAttributes = 2048;
constexpr int32_t kUpdated = 8192;
constexpr int32_t kFolderRenamed = 131072;

constexpr uint32_t kWatchedChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                     IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_ONLYDIR;
// Folders below a watched folder are watched this deep at most.
constexpr int kMaxDepth = 32;

// The change being handled, so that the same change arriving again while its
// labels run is dropped.
struct DirWatchGuard {
  int32_t event = 0;
  std::string path;
};

struct Change {
  int32_t event;
  std::string path1;
  std::string path2;
};

std::string FileNameOf(const std::string& path) {
  const size_t separator = path.find_last_of("\\/");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

bool IsPatternFolder(const std::string& folder) {
  return folder.find_first_of("*?#[") != std::string::npos;
}

// The folders of the watch list, in order.
std::vector<std::string> ListedFolders() {
  std::vector<std::string> folders;
  const std::string& list = SysState().DirWatchList;
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find("\r\n", start);
    if (end == std::string::npos) end = list.size();
    const std::string line = list.substr(start, end - start);
    start = end + 2;
    const size_t equals = line.find('=');
    if (equals != std::string::npos) folders.push_back(line.substr(0, equals));
  }
  return folders;
}

int32_t CodeOf(uint32_t mask) {
  const bool folder = (mask & IN_ISDIR) != 0;
  if (mask & (IN_CREATE | IN_MOVED_TO)) return folder ? kFolderCreated : kCreated;
  if (mask & (IN_DELETE | IN_MOVED_FROM)) return folder ? kFolderRemoved : kDeleted;
  if (mask & IN_ATTRIB) return kAttributes;
  return kUpdated;
}

}  // namespace

FolderWatch::FolderWatch() : Deliver(OnDirChange) {}

FolderWatch::~FolderWatch() { Stop(); }

FolderWatch& DirWatch() { return CurrentState<FolderWatch>(); }

void FolderWatch::Stop() {
  notifier_.reset();
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  folders_.clear();
}

void FolderWatch::Renew() {
  if (fd_ < 0) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return;
    Application();
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadChanges(); });
  }
  for (const std::string& folder : ListedFolders()) {
    if (folder == "*" || IsPatternFolder(folder)) continue;
    if (const std::optional<std::string> native = MapPath(folder)) WatchTree(*native, 0);
  }
}

void FolderWatch::WatchTree(const std::string& nativeFolder, int depth) {
  std::string folder = nativeFolder;
  if (folder.empty() || folder.back() != '/') folder += '/';
  const int watch = inotify_add_watch(fd_, folder.c_str(), kWatchedChanges);
  if (watch < 0) return;  // missing, not a folder, or the watch limit reached
  if (!folders_.emplace(watch, folder).second) return;  // watched already
  if (depth >= kMaxDepth) return;
  ListRequest request;
  request.filter = fileattr::kAny;
  request.required = fileattr::kFolder;
  for (const DirEntry& entry : ListDirectory(folder, request)) {
    if (!entry.link) WatchTree(folder + entry.name, depth + 1);
  }
}

void FolderWatch::ReadChanges() {
  alignas(struct inotify_event) char buffer[65536];
  const ssize_t got = read(fd_, buffer, sizeof buffer);
  if (got <= 0) return;
  std::vector<Change> changes;
  uint32_t pendingCookie = 0;
  for (ssize_t offset = 0; offset < got;) {
    const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + offset);
    offset += static_cast<ssize_t>(sizeof(struct inotify_event) + event->len);
    if (event->mask & (IN_IGNORED | IN_DELETE_SELF)) {
      folders_.erase(event->wd);  // the folder vanished: its watch ends
      continue;
    }
    const auto folder = folders_.find(event->wd);
    if (folder == folders_.end() || event->len == 0) continue;
    const std::string native = folder->second + event->name;
    const std::string path = ToScriptPath(native);
    if ((event->mask & IN_MOVED_TO) && pendingCookie != 0 && event->cookie == pendingCookie &&
        !changes.empty()) {
      Change& rename = changes.back();  // the move out of this pair, now a rename
      rename.event = (event->mask & IN_ISDIR) ? kFolderRenamed : kRenamed;
      rename.path2 = path;
      pendingCookie = 0;
      continue;
    }
    pendingCookie = (event->mask & IN_MOVED_FROM) ? event->cookie : 0;
    if ((event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO))) {
      WatchTree(native, 1);
    }
    changes.push_back({CodeOf(event->mask), path, {}});
  }
  for (const Change& change : changes) Deliver(change.event, change.path1, change.path2);
}

void OnDirChange(int32_t event, const std::string& path1, const std::string& path2) {
  DirWatchGuard& guard = CurrentState<DirWatchGuard>();
  if (guard.event == event && guard.path == path1) return;
  guard.event = event;
  guard.path = path1;
  const std::string labels = GetDirWatchLabels(path1);
  if (!labels.empty()) {
    SysStateRecord& state = SysState();
    state.LastDirEvent = event;
    state.LastDirPath = path1;
    state.LastDirPath2 = path2;
    state.LastDirItem = FileNameOf(path1);
    state.LastDirItem2 = path2.empty() ? std::string() : FileNameOf(path2);
    size_t start = 0;
    while (start <= labels.size()) {
      size_t end = labels.find("\r\n", start);
      if (end == std::string::npos) end = labels.size();
      int16_t mode = eventmode::kEvent;
      CallEventLabel(labels.substr(start, end - start), mode, true);
      start = end + 2;
    }
  }
  CurrentState<DirWatchGuard>() = DirWatchGuard{};
}

}  // namespace qz
