#pragma once
// The folder scan behind [Qz.DATEI.ANZAHL mask;flags;attributes]: it counts the
// files of a folder that match a pattern and an attribute filter (hidden 2 and
// system 4 admit those files; folders are never counted) and adds up their sizes
// as a 64-bit total. Flag 1 takes every subfolder in, subfolders before the files
// of their parent, counts the subfolders it visits and runs the script label
// "Ordner_Scan" for every folder visited, the start folder included, with
// DURCHSUCHTERORDNER holding that folder. Flag 2 shows the status window
// ("Ordner wird geprüft...") with each folder in its status line.
//
// The scan lets events run between folders, also when the calling line held
// them back. A stop of the run ends it with -1 and the totals keep what was added
// so far; SUCHEABBRECHEN does not stop it. A folder that is missing or cannot be
// read counts nothing and reports nothing. The scan walks the tree as the copy
// does (system/folders/folder_walk.h): a link to a folder is taken in as that
// folder unless it leads back into the walk, a folder whose name begins with "."
// only with the hidden bit 2; a link whose target cannot be reached, a pipe, a
// socket or a device is no file to count (the copy copies none of them).
#include <cstdint>
#include <string>

namespace qz {

namespace scanflag {
inline constexpr int32_t kSubfolders = 1;
inline constexpr int32_t kStatusWindow = 2;
}  // namespace scanflag

// The number of matching files of a script folder, or -1 when the run stopped
// during the scan. totalSize (bytes) and folderCount start at 0.
int32_t ScanFolder(const std::string& folder, const std::string& pattern, int32_t attributes,
                   int32_t flags, int64_t& totalSize, int32_t& folderCount);

// The size in bytes of the file a script path names (a pattern: of its first
// match in listing order); 0 for a folder and when nothing is found.
int64_t GetFileSize64(const std::string& path);

}  // namespace qz
