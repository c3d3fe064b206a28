#include "system/files/file_listing.h"

#include "model/script/run_state.h"
#include "model/text/splitters.h"
#include "platform/files/dir_listing.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "reader/file_search.h"

namespace qz {
namespace {

// The folders of a ListFolders text in the order given, each once.
std::vector<std::string> FolderItems(std::string_view folders) {
  if (folders.empty()) return {ToScriptPath(CurrentFolder())};
  std::vector<std::string> items;
  for (std::string_view item : SplitAt(folders, ";")) {
    std::string name(item);
    std::string folder;
    SplitPath(name, folder);
    folder = std::string(TrimBlanks(folder));
    if (folder.empty()) continue;
    AddBackslash(folder);
    bool repeated = false;
    for (const std::string& earlier : items) repeated = repeated || EqualsNoCase(earlier, folder);
    if (!repeated) items.push_back(std::move(folder));
  }
  return items;
}

}  // namespace

std::vector<std::string> ListFiles(std::string_view patterns, int32_t filter, int32_t required,
                                   bool withFolder, bool firstOnly) {
  std::vector<std::string> names;
  std::string folder;
  for (std::string_view item : SplitAt(patterns, ";")) {
    std::string pattern(TrimBlanks(item));
    std::string itemFolder;
    SplitPath(pattern, itemFolder);
    if (!itemFolder.empty()) folder = AddBackslash(itemFolder);
    std::string nativeFolder;
    const ListRequest request{
        .pattern = pattern, .filter = filter, .required = required, .firstOnly = firstOnly};
    for (DirEntry& entry : ListScriptFolder(folder, request, nativeFolder)) {
      names.push_back(withFolder ? folder + entry.scriptName : std::move(entry.scriptName));
    }
  }
  return names;
}

std::vector<std::string> ListFolders(std::string_view folders, bool withFolder,
                                     std::string_view pattern) {
  std::vector<std::string> names;
  for (const std::string& folder : FolderItems(folders)) {
    if (Run().gStop) break;
    std::string nativeFolder;
    const ListRequest request{.pattern = pattern, .filter = fileattr::kAny};
    for (DirEntry& entry : ListScriptFolder(folder, request, nativeFolder)) {
      if (!(entry.attributes & fileattr::kFolder)) continue;
      names.push_back(withFolder ? folder + entry.scriptName : std::move(entry.scriptName));
    }
  }
  return names;
}

}  // namespace qz
