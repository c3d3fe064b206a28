#include "system/folders/folder_scan.h"

#include <sys/stat.h>

#include <optional>
#include <vector>

#include "core/calls/label_calls.h"
#include "core/state/sys_state.h"
#include "model/script/run_state.h"
#include "model/text/splitters.h"
#include "platform/files/dir_listing.h"
#include "platform/files/paths.h"
#include "reader/file_search.h"
#include "services/window_service.h"
#include "system/folders/folder_walk.h"

namespace qz {
namespace {

constexpr const char* kScanLabel = "Ordner_Scan";
constexpr const char* kStatusText =
    "Ordner wird gepr\xFC"
    "ft...";

class FolderScan {
 public:
  FolderScan(const std::string& pattern, int32_t attributes, int32_t flags, int64_t& totalSize,
             int32_t& folderCount)
      : pattern_(pattern),
        attributes_(attributes),
        flags_(flags),
        totalSize_(totalSize),
        folderCount_(folderCount),
        labelLine_((flags & scanflag::kSubfolders) ? FindLabel(kScanLabel) : -1) {}

  int32_t Scan(const std::string& folder) { return Visit(walk_.Start(folder)); }

 private:
  // One folder with its subfolders: the count of its matching files, -1 on a stop.
  int32_t Visit(const WalkFolder& folder) {
    walk_.LetEventsRun();
    if (Run().gStop) return -1;
    if (flags_ & scanflag::kStatusWindow) Windows().SetStatusLine(folder.path);
    int32_t count = 0;
    if (flags_ & scanflag::kSubfolders) {
      RunLabelFor(folder.path);
      const std::vector<WalkFolder> subfolders =
          walk_.Subfolders(folder, attributes_ & fileattr::kHidden);
      folderCount_ += static_cast<int32_t>(subfolders.size());
      for (const WalkFolder& subfolder : subfolders) {
        const int32_t found = Visit(subfolder);
        if (found < 0) return -1;
        count += found;
        walk_.LetEventsRun();
        if (Run().gStop) return -1;
      }
    }
    return count + CountFiles(folder);
  }

  void RunLabelFor(const std::string& folder) {
    if (labelLine_ < 0) return;
    SysState().ScannedFolder = folder;
    int16_t mode = eventmode::kEvent;
    CallEventLabel("#" + std::to_string(labelLine_), mode, false);
  }

  int32_t CountFiles(const WalkFolder& folder) {
    if (!folder.nativePath) return 0;
    int32_t count = 0;
    const ListRequest request{.pattern = pattern_, .filter = attributes_, .details = true};
    for (const DirEntry& entry : ListDirectory(*folder.nativePath, request)) {
      if ((entry.attributes & fileattr::kFolder) || entry.broken || entry.special) continue;
      ++count;
      totalSize_ += entry.size;
    }
    return count;
  }

  const std::string& pattern_;
  int32_t attributes_;
  int32_t flags_;
  int64_t& totalSize_;
  int32_t& folderCount_;
  int32_t labelLine_;
  FolderWalk walk_;
};

}  // namespace

int32_t ScanFolder(const std::string& folder, const std::string& pattern, int32_t attributes,
                   int32_t flags, int64_t& totalSize, int32_t& folderCount) {
  totalSize = 0;
  folderCount = 0;
  if (flags & scanflag::kStatusWindow) Windows().ShowStatusWindow(kStatusText);
  int32_t count;
  {
    const EventsAllowed events;
    count = FolderScan(pattern, attributes, flags, totalSize, folderCount).Scan(folder);
  }
  if (flags & scanflag::kStatusWindow) Windows().UnloadStatusWindow();
  return count;
}

int64_t GetFileSize64(const std::string& path) {
  std::string name = path;
  std::string folder;
  SplitPath(name, folder);
  if (HasWildcards(name)) {
    std::string nativeFolder;
    const std::vector<DirEntry> first = ListScriptFolder(
        folder, {.pattern = name, .filter = fileattr::kAny, .details = true, .firstOnly = true},
        nativeFolder);
    return first.empty() ? 0 : first.front().size;
  }
  const std::optional<std::string> native = MapPath(path);
  struct stat info;
  if (!native || stat(native->c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return 0;
  return static_cast<int64_t>(info.st_size);
}

}  // namespace qz
