#pragma once
// Creating and deleting folders that scripts name; every path goes through the
// path mapper. MakePath creates a folder with every missing parent.
// DeleteDirectory deletes a folder only when it is empty (mode 0), with its
// contents (-1), or its contents only (1). Deleting contents refuses the folders
// no script may wipe: "/", the root of a drive of the drive table, the user's
// home folder and a mount point (symbolic links are resolved first). A failure
// leaves its classic error number pending (76 path not found, 70 permission
// denied and every refusal, ...), for the caller's error report.
#include <cstdint>
#include <string>

namespace qz {

inline constexpr int16_t kDeleteWhenEmpty = 0;
inline constexpr int16_t kDeleteWithContents = -1;
inline constexpr int16_t kDeleteContentsOnly = 1;

// True when the folder exists afterwards.
bool MakePath(const std::string& path);
// True when done; an unknown mode does nothing and fails.
bool DeleteDirectory(std::string& path, int16_t& mode);

// True for a native folder that DeleteDirectory never empties.
bool IsProtectedFolder(const std::string& nativePath);

// Registers MakePath and DeleteDirectory as the services of the same names.
void InstallFolderServices();

}  // namespace qz
