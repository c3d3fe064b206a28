#include "sysvars/folder_watch_labels.h"

#include "core/state/sys_state.h"
#include "core/support/shared_helpers.h"
#include "model/text/splitters.h"

namespace qz {

std::string GetDirWatchLabels(std::string_view path) {
  const std::string& list = SysState().DirWatchList;
  if (list.empty()) return {};
  std::string folder(path);
  if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += '\\';
  std::string labels;
  std::string label;
  for (int32_t index = FindNameValue(list, 0, folder, label, true); index > 0;
       index = FindNameValue(list, index, folder, label, true)) {
    if (label.starts_with('#')) continue;
    if (!labels.empty()) labels += "\r\n";
    labels += label;
  }
  return labels;
}

}  // namespace qz
