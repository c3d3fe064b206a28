#pragma once
// Creating and deleting folders that scripts name; every path goes through the
// path mapper. MakePath creates a folder with every missing parent.
// DeleteDirectory deletes a folder when it holds no files (mode 0; its empty
// subfolders go with it), with its contents (-1), or its contents only (1).
// Files hidden by their name count like any other. A symbolic link is an entry
// like a file: deleting removes the link, never what its target holds (a link
// given as the folder itself is removed as a link, and emptied as the folder it
// names); the walk enters each folder once.
//
// DeleteDirectory refuses the folders no script may wipe: "/", the root of a
// drive of the drive table, the user's home folder and a mount point (symbolic
// links are resolved first). A folder named by a drive path on the drive of the
// current folder leaves the current folder at that drive's root. A failure
// leaves its classic error number pending (76 path not found, 75 a file where
// mode 0 wants none, 70 permission denied and every refusal, ...), for the
// caller's error report; an empty path is reported here ("Kein Verzeichnis zum
// Löschen angegeben").
#include <cstdint>
#include <string>

namespace qz {

inline constexpr int16_t kDeleteWhenEmpty = 0;
inline constexpr int16_t kDeleteWithContents = -1;
inline constexpr int16_t kDeleteContentsOnly = 1;

// True when the folder exists afterwards.
bool MakePath(const std::string& path);
// The same for a native path, taken as it is spelled.
bool MakeNativePath(const std::string& nativePath);
// True when done; an unknown mode does nothing and fails.
bool DeleteDirectory(std::string& path, int16_t& mode);

// True for a native folder that DeleteDirectory never empties.
bool IsProtectedFolder(const std::string& nativePath);

// Registers MakePath and DeleteDirectory as the services of the same names.
void InstallFolderServices();

}  // namespace qz
