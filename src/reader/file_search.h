#pragma once
// File-name resolution. Scripts name files loosely: with or without a folder, in
// quotes, relative to the script, by the name of a resource file that a
// stand-alone program carries. FindFilePath turns such a name into the path of an
// existing file or folder by a fixed search order; FileExists is the existence
// test that it and many command handlers use. Names go through the path mapper, so
// "/" and "\" both separate and names match without regard to case.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/dir_listing.h"
#include "platform/files/file_attributes.h"
#include "platform/runtime.h"

namespace qz {

struct FileSearchState {
  // Maps the name of a resource file of a stand-alone program to the path of its
  // extracted copy and leaves any other name unchanged; empty: no mapping.
  std::function<std::string(const std::string& name)> GetResourcePath;
};

inline FileSearchState& FileSearch() { return CurrentState<FileSearchState>(); }

// True when the file system lists an entry for the script path that the attribute
// mask admits as the directory listing does (platform/files/dir_listing.h): normal
// files always, hidden, system and folder entries with their bit. "*" and "?" in
// the last part match as a pattern without regard to case ("*.*" matches every
// name); a trailing separator names the folder itself. An empty path gives false.
// No run-time error stays pending afterwards.
bool FileExists(std::string_view path, int32_t attributes = fileattr::kAny);

// The directory listing (platform/files/dir_listing.h) of a script folder ("" for the
// current folder). nativeFolder receives the folder's native path with a
// trailing "/" ("" for the current folder). Empty when the folder cannot be
// mapped or read.
std::vector<DirEntry> ListScriptFolder(std::string_view scriptFolder, const ListRequest& request,
                                       std::string& nativeFolder);

// The entries of a script folder whose names match a pattern of the directory
// listing, every entry admitted, as native names in the listing's order;
// nativeFolder as ListScriptFolder gives it.
std::vector<std::string> MatchingEntries(std::string_view scriptFolder,
                                         std::string_view namePattern, std::string& nativeFolder);

// The path of the existing file or folder that a script names, in the file
// system's own spelling; the name cleaned of quotes when nothing is found, "" for
// an empty name. Looked for: a name with a drive as it is; else relative to the
// current folder; else in the script file's folder, the program folder, the
// Windows folder, the system folder and the folders of PATH.
std::string FindFilePath(std::string_view name);

// The Windows folder and the system folder as script paths, without a trailing
// separator.
std::string GetWinDir();
std::string GetSysDir();

}  // namespace qz
