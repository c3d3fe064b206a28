#pragma once
// The folder browser of the system services, and the folder of a start text that
// the file and folder dialogs open in.
#include <cstdint>
#include <string>

namespace qz {

// Browser flag: files are shown beside the folders.
inline constexpr int32_t kBrowseShowFiles = 0x4000;

// Lets the user choose a folder. start: a special-folder number (the root of the
// tree when that folder exists) or the folder selected at the start; a start that
// names no folder opens the current folder. masks: ";"-separated file masks, a
// folder is confirmed only when it holds a matching file ("" for any folder).
// The chosen folder as scripts see it, without a trailing separator; "" when
// cancelled. Texts are Windows-1252.
std::string BrowseForFolder(const std::string& start, const std::string& masks,
                            const std::string& title, int32_t flags);

// The native folder a script names, when it exists; else the current folder.
std::string ExistingFolderOr(const std::string& scriptFolder);

}  // namespace qz
