#pragma once
// A scratch picture box of the service window (TempPic, TempPic2): the picture
// it holds and its back colour (red + 256 * green + 65536 * blue), which shows
// through the transparent parts of an icon and fills what a drawing leaves open.
// The service window starts both with the system's window colour.
#include <QSize>
#include <cstdint>

#include "media/pictures/picture.h"

namespace qz {

struct ScratchBox {
  Picture picture;
  int32_t backColor = 0xFFFFFF;
  // The box's size while it holds no picture: the size of the last picture it
  // held, which is what a drawing over the whole box covers.
  QSize size{32, 32};
};

}  // namespace qz
