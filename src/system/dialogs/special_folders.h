#pragma once
// The classic special-folder numbers mapped onto the XDG user folders: 0 and 16
// the desktop, 5 the documents, 13 music, 14 videos, 39 pictures, 40 the home
// folder, 26 the configuration and 28 the data folder of the user.
#include <string>

namespace qz {

// The folder's native path, made when missing; "" for a number that names no
// folder here or a folder that cannot be made.
std::string GetFolderPathByCSIDL(int number);

}  // namespace qz
