#pragma once
// A scratch picture box of the service window (TempPic, TempPic2): the picture
// it holds and its back colour (red + 256 * green + 65536 * blue), which shows
// through the transparent parts of an icon and fills what a drawing leaves open.
// The service window starts both with the system's window colour.
#include <cstdint>

#include "media/pictures/picture.h"

namespace qz {

struct ScratchBox {
  Picture picture;
  int32_t backColor = 0xFFFFFF;
};

}  // namespace qz
