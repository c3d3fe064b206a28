#pragma once
// "%CLIP%": the picture on the clipboard, whoever put it there; without one
// TempPic stays as it was.
#include "picture_sources/picture_request.h"

namespace qz {

RowOutcome LoadClipboardPicture(const PictureRequest& request);

}  // namespace qz
