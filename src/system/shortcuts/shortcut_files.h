#pragma once
// The files a shortcut leaves, and which of them are ours: a launcher that this
// run time wrote (marked so), a Windows link file (by its content) and a
// symbolic link. A stranger's file of the same name is never replaced or
// deleted, and deleting a link never touches its target.
#include <string>

#include "system/shortcuts/shortcut_place.h"

namespace qz {

// True for a launcher file this run time wrote (not a link to one).
bool IsOwnLauncher(const std::string& path);

// True when a directory entry of that name exists (a dangling link included).
bool ExistsAsEntry(const std::string& path);

// Writes the launcher atomically with mode 0755; false when it failed.
bool WriteLauncher(const std::string& path, const std::string& text);

// A symbolic link to the folder target, replacing only a symbolic link.
void MakeFolderLink(const NativePlace& place, const std::string& target);

// Deletes our launcher (with the icon saved for it), a Windows link file of the
// link's name and our folder link.
void DeleteShortcutFiles(const NativePlace& place);

// Removes a file or link, quietly.
void RemoveEntry(const std::string& path);

}  // namespace qz
