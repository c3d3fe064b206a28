#include "window_commands/lists/list_sources.h"

#include <optional>

#include "platform/fault.h"
#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "system/files/file_listing.h"
#include "windows/forms/controls/list_items.h"

namespace qz {
namespace {

constexpr int kDeviceUnavailable = 68;
// Subfolders are shown indented under the folder.
constexpr std::string_view kSubfolderIndent = "   ";

bool IsListPathSeparator(char c) { return c == '/' || c == '\\'; }

// The folder without trailing separators, unless nothing but a root is left.
std::string WithoutTrailingSeparator(std::string folder) {
  while (folder.size() > 1 && IsListPathSeparator(folder.back()) &&
         folder[folder.size() - 2] != ':') {
    folder.pop_back();
  }
  return folder;
}

std::string SubfolderName(std::string_view path) {
  size_t end = path.size();
  while (end > 0 && IsListPathSeparator(path[end - 1])) --end;
  size_t start = end;
  while (start > 0 && !IsListPathSeparator(path[start - 1])) --start;
  return std::string(path.substr(start, end - start));
}

// The drive whose root holds the current folder, the longest root first.
char DriveOfCurrentFolder(const std::vector<char>& drives) {
  const std::string current = CurrentFolder();
  char best = drives.empty() ? 'c' : drives.front();
  size_t bestLength = 0;
  for (char drive : drives) {
    const std::optional<std::string> root = Drives().Root(drive);
    if (root && current.starts_with(*root) && root->size() > bestLength) {
      best = drive;
      bestLength = root->size();
    }
  }
  return best;
}

}  // namespace

std::vector<std::string> ListFileItems(std::string_view patterns, bool folders) {
  const int32_t filter = fileattr::kSystem | (folders ? fileattr::kFolder : 0);
  return ListFiles(patterns, filter, 0, false, false);
}

void ShowFolder(forms::Control& folderList, const std::string& folder) {
  const std::string shown =
      WithoutTrailingSeparator(folder.empty() ? ToScriptPath(CurrentFolder()) : folder);
  const std::optional<std::string> native = MapPath(shown);
  const int32_t attributes = native ? GetFileAttributes(*native) : -1;
  if (attributes < 0 || !(attributes & fileattr::kFolder)) RaiseError(err::kPathNotFound);
  // The subfolders are named in the folder's own spelling: "C:\Daten\Briefe".
  std::string listed = shown;
  const bool backslashes =
      shown.find('\\') != std::string::npos && shown.find('/') == std::string::npos;
  if (!IsListPathSeparator(listed.back())) listed += backslashes ? '\\' : '/';
  std::vector<forms::SourceRow> rows = {{shown, shown}};
  for (std::string& path : ListFolders(listed, true)) {
    std::string name = std::string(kSubfolderIndent) + SubfolderName(path);
    rows.push_back({std::move(path), std::move(name)});
  }
  if (!forms::SetSourceRows(folderList, rows, 0)) RaiseError(err::kNoSuchMember);
}

void ShowDrives(forms::Control& driveList, char letter) {
  std::vector<char> drives;
  std::vector<forms::SourceRow> rows;
  for (char drive = 'a'; drive <= 'z'; ++drive) {
    const std::optional<std::string> root = Drives().Root(drive);
    if (!root) continue;
    drives.push_back(drive);
    const std::string name = std::string(1, drive) + ":";
    rows.push_back({name, name + " [" + ToScriptPath(*root) + "]"});
  }
  const char wanted = letter != 0 ? LowerChar(letter) : DriveOfCurrentFolder(drives);
  int current = -1;
  for (size_t index = 0; index < drives.size(); ++index) {
    if (drives[index] == wanted) current = static_cast<int>(index);
  }
  if (current < 0) RaiseError(kDeviceUnavailable);
  if (!forms::SetSourceRows(driveList, rows, current)) RaiseError(err::kNoSuchMember);
}

}  // namespace qz
