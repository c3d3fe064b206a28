#pragma once
// The listing helpers that commands share, on the directory listing
// (platform/files/dir_listing.h) and in its order. Paths are script paths; listed names
// are spelled as scripts spell them, and a folder put in front keeps the
// spelling the caller gave it.
//
// ListFiles lists what ";"-separated patterns match; an item without a folder
// uses the folder of the item before it (the first: the current folder).
// ListFolders lists the subfolders of ";"-separated folders: each item counts up
// to its last separator, so "C:\Daten\" names the folder and "C:\Daten" lists the
// subfolders of "C:\"; an empty text is the current folder; an item that repeats
// an earlier one (without regard to case) is listed once. A link to a folder is
// listed as a folder.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

// filter and required as in ListRequest; withFolder puts each item's folder in
// front of its names; firstOnly takes at most one name from each item.
std::vector<std::string> ListFiles(std::string_view patterns, int32_t filter, int32_t required,
                                   bool withFolder, bool firstOnly);

// The listing of the items stops between items when the run stops.
std::vector<std::string> ListFolders(std::string_view folders, bool withFolder,
                                     std::string_view pattern = "*.*");

}  // namespace qz
