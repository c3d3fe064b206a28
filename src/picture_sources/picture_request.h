#pragma once
// What one row of the picture-name table works with: the name as the caller
// wrote it (the cut-out suffix already split off), its upper-cased form that the
// rows match and mostly take their argument from, and the scratch picture box
// TempPic that receives the picture.
#include <string>

#include "pictures/scratch_box.h"

namespace qz {

struct PictureRequest {
  std::string written;
  std::string upper;
  ScratchBox& box;
};

// What a row tells the loader: go on to the cut-out and the judgement of the
// result (whether or not the row produced a picture), or end the whole call with
// false at once, without the image-error road.
enum class RowOutcome { kGoOn, kFail };

}  // namespace qz
