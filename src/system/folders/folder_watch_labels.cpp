#include "system/folders/folder_watch_labels.h"

#include <algorithm>
#include <optional>

#include "core/state/sys_state.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr std::string_view kLabelBreak = "\r\n";

// Upper-cased, "/" for every separator, one "/" at the end.
std::string FolderForm(std::string_view path) {
  std::string folder = UpperAnsi(path);
  std::replace(folder.begin(), folder.end(), '\\', '/');
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// The native path a script path names, as FolderForm gives it (compared without
// regard to case, as script paths are); nothing when it maps to no path.
std::optional<std::string> NativeFolder(std::string_view path) {
  const std::optional<std::string> native = MapPath(path);
  if (!native) return std::nullopt;
  return FolderForm(ToScriptPath(*native));
}

// A watch covers its folder and what lies below it: its folder text read as a
// pattern, or (a watch written with a drive letter, a change reported with the
// native path) the native folder it names.
bool Covers(std::string_view watchFolder, const std::string& pathFolder,
            const std::optional<std::string>& nativePath) {
  if (LikeMatch(pathFolder, FolderForm(watchFolder) + "*")) return true;
  if (!nativePath || watchFolder.find_first_of("*?#[") != std::string_view::npos) return false;
  const std::optional<std::string> native = NativeFolder(watchFolder);
  return native && nativePath->starts_with(*native);
}

}  // namespace

std::string GetDirWatchLabels(std::string_view path) {
  const std::string& list = SysState().DirWatchList;
  if (list.empty()) return {};
  const std::string pathFolder = FolderForm(path);
  const std::optional<std::string> nativePath = NativeFolder(path);
  std::string labels;
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find(kLabelBreak, start);
    if (end == std::string::npos) end = list.size();
    const std::string_view line = std::string_view(list).substr(start, end - start);
    start = end + kLabelBreak.size();
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view label = line.substr(equals + 1);
    if (label.starts_with('#') || !Covers(line.substr(0, equals), pathFolder, nativePath)) continue;
    if (!labels.empty()) labels += kLabelBreak;
    labels += label;
  }
  return labels;
}

}  // namespace qz
