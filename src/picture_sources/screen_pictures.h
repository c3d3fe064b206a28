#pragma once
// The screen as a picture source: "%DESKTOP%" is the whole virtual screen,
// "%BILDSCHIRM(n)%" monitor n (display/screens/monitors.h). A platform that
// cannot grab the screen leaves TempPic as it is, which takes the image-error
// road of the loader. The webcam rows live here too: a camera frame is a
// picture of what is in front of the screen.
#include "picture_sources/picture_request.h"

namespace qz {

RowOutcome LoadDesktopPicture(const PictureRequest& request);
RowOutcome LoadMonitorPicture(const PictureRequest& request);
// "%WEBCAM%" and "%WEBCAM(n)%": a frame of capture device 0 or n, taken straight
// into TempPic (never through the clipboard).
RowOutcome LoadWebcamPicture(const PictureRequest& request);

}  // namespace qz
