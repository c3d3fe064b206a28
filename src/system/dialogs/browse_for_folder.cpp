#include "system/dialogs/browse_for_folder.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <optional>

#include "model/text/splitters.h"
#include "platform/dialogs/common_dialogs.h"
#include "platform/files/paths.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "system/identity/special_folders.h"

namespace qz {
namespace {

bool IsNativeFolder(const std::string& nativePath) {
  struct stat info {};
  return !nativePath.empty() && ::stat(nativePath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A start text of digits names a special folder.
std::optional<int> SpecialFolderNumber(std::string_view start) {
  const std::string_view digits = TrimBlanks(start);
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  int number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace

std::string ExistingFolderOr(const std::string& scriptFolder) {
  const std::optional<std::string> native = MapPath(scriptFolder);
  std::string folder = native && IsNativeFolder(*native) ? *native : CurrentFolder();
  if (folder.size() > 1) RemoveBackslash(folder);
  return folder;
}

std::string BrowseForFolder(const std::string& start, const std::string& masks,
                            const std::string& title, int32_t flags) {
  FolderDialogRequest request;
  request.title = title;
  request.masks = masks;
  request.showFiles = (flags & kBrowseShowFiles) != 0;
  if (const std::optional<int> number = SpecialFolderNumber(start)) {
    request.root = SpecialFolderPath(*number);
    // The dialog opens in the folder, so a user folder not made yet is made.
    if (!request.root.empty() && !QDir().mkpath(QFile::decodeName(request.root.c_str()))) {
      request.root.clear();
    }
  }
  request.startFolder = request.root.empty() ? ExistingFolderOr(start) : request.root;
  const std::optional<std::string> chosen = FolderDialog(request);
  return chosen ? ToScriptPath(*chosen) : std::string();
}

}  // namespace qz
