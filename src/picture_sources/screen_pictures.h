#pragma once
// The screen as a picture source: "%DESKTOP%" is the whole virtual screen,
// "%BILDSCHIRM(n)%" monitor n (platform/screens/monitors.h). A platform that
// cannot grab the screen leaves TempPic as it is, which takes the image-error
// road of the loader.
#include "picture_sources/picture_request.h"

namespace qz {

RowOutcome LoadDesktopPicture(const PictureRequest& request);
RowOutcome LoadMonitorPicture(const PictureRequest& request);

}  // namespace qz
