#pragma once
// The items that come from the file system: the file names of a file list,
// the folder a folder list shows with its subfolders, and the drives of the
// run time's drive table that a drive list offers (at least c:, which maps to
// "/" unless configured otherwise). Paths are script paths, as the other file
// commands give them back.
#include <string>
#include <string_view>
#include <vector>

#include "windows/forms/controls/control.h"

namespace qz {

// The names (without folder) that the ";"-separated patterns match: normal and
// system files, with folders also folders, in the listing's order. Patterns
// that match nothing or a folder that cannot be read give none.
std::vector<std::string> ListFileItems(std::string_view patterns, bool folders);

// Shows a folder and its subfolders; the script fault "path not found" when
// the folder does not exist. An empty folder shows the current one.
void ShowFolder(forms::Control& folderList, const std::string& folder);

// Offers the mapped drives and makes the drive of the letter (either case) the
// current one; the script fault "device unavailable" for a letter that the
// drive table does not map. No letter (0) takes the drive of the current
// folder.
void ShowDrives(forms::Control& driveList, char letter);

}  // namespace qz
