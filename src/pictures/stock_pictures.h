#pragma once
// The stock pictures of the run time, drawn by the program itself: the product
// picture ("%QZ4%"), the default program icon ("%ICON%", the icon of windows and
// tray icons without one of their own), the warning cross ("%ICON_KREUZ%") and
// the placeholder shown in place of a picture that cannot be loaded.
#include "pictures/picture.h"

namespace qz {

// A bitmap of 82 x 110 pixels.
Picture ProductPicture();
// An icon with a 32 x 32 and a 16 x 16 frame.
Picture ProgramIcon();
// An icon of 16 x 16 pixels.
Picture WarningIcon();
// A bitmap of 202 x 152 pixels.
Picture PictureErrorPlaceholder();

}  // namespace qz
