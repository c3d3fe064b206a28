#pragma once
// A scratch picture box of the service window (TempPic, TempPic2): the picture
// it holds and its back colour (red + 256 * green + 65536 * blue), which shows
// through the transparent parts of an icon and fills what a drawing leaves open.
// Both boxes live here, beside the pictures, so that the code loading a picture
// fills them without depending on the window layer; the service window refers
// to them and clears them when it is unloaded.
#include <QSize>
#include <cstdint>

#include "pictures/picture.h"

namespace qz {

struct ScratchBox {
  Picture picture;
  int32_t backColor = 0xFFFFFF;
  // The box's size while it holds no picture: the size of the last picture it
  // held, which is what a drawing over the whole box covers.
  QSize size{32, 32};
};

struct ScratchPictures {
  // Both start with the system's window colour behind their pictures.
  ScratchPictures();
  ScratchBox TempPic;
  ScratchBox TempPic2;
};

// The two boxes, made on first use.
ScratchPictures& Scratch();
// Clears both: the next use starts afresh.
void UnloadScratchPictures();

}  // namespace qz
