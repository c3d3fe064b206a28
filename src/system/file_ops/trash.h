#pragma once
// The recycle bin of the classic shell is the freedesktop trash here (through
// Qt): the home trash under $XDG_DATA_HOME/Trash, or the trash at the top of the
// file's own file system, with the information that lets a file manager put the
// file back.
#include <string>

namespace qz {

// Moves a native file or folder into the trash. False when it stays where it is.
bool MoveToTrash(const std::string& nativePath);

}  // namespace qz
