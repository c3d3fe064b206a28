#pragma once
// An icon of an icon file or a Windows program saved as a PNG, for a launcher
// that names it (system/shortcuts/launcher_icon.h).
#include <string>

namespace qz {

// Saves the largest image of icon number index of iconFile (".ico" or a Windows
// program or library, native path) at pngPath, making its folder; false when
// the file holds no such icon or the PNG could not be written.
bool SaveIconPng(const std::string& iconFile, int index, const std::string& pngPath);

}  // namespace qz
