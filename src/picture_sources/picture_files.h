#pragma once
// Pictures from files: bitmaps, JPEG, GIF and PNG pictures become bitmaps, icon
// and cursor files icons with all their frames. The format is told by the
// content, not by the name. A file that cannot be read, a format that is not
// known (Windows metafiles among them), a corrupt file and a picture larger than
// a picture may be give an empty picture; nothing is read past the file's data.
#include <cstdint>
#include <string_view>

#include "pictures/picture.h"

namespace qz {

// A script path (drive letters and backslashes mapped, case ignored).
Picture LoadPictureFile(std::string_view scriptPath);
// The frame of an icon file closest to size x size, scaled to that size (its own
// size for 0); the picture owns the icon. Empty for a negative size.
Picture LoadIconFile(std::string_view scriptPath, int32_t size);

}  // namespace qz
