#include "picture_sources/screen_pictures.h"

#include "core/expressions/expression.h"
#include "display/pictures/shared_picture_image.h"
#include "display/screens/monitors.h"
#include "display/screens/screen_grab.h"
#include "picture_sources/picture_arguments.h"
#include "platform/text/number.h"
#include "services/media_service.h"

namespace qz {
namespace {

void TakeScreenRect(const QRect& rect, ScratchBox& box) {
  if (const std::optional<QImage> image = GrabScreenRect(rect))
    box.picture = Picture::Bitmap(*image);
}

}  // namespace

RowOutcome LoadDesktopPicture(const PictureRequest& request) {
  TakeScreenRect(GetVirtualScreenRect(), request.box);
  return RowOutcome::kGoOn;
}

RowOutcome LoadMonitorPicture(const PictureRequest& request) {
  const std::optional<int16_t> n = RoundToInt16(CalcExpr(ArgumentOf(request.upper).argument));
  if (!n || *n < 1 || *n > GetMonitorCount(false)) return RowOutcome::kGoOn;
  TakeScreenRect(
      QRect(GetMonitorLeft(*n), GetMonitorTop(*n), GetMonitorWidth(*n), GetMonitorHeight(*n)),
      request.box);
  return RowOutcome::kGoOn;
}

RowOutcome LoadWebcamPicture(const PictureRequest& request) {
  int32_t device = 0;
  if (request.upper != "%WEBCAM%") {
    const std::optional<int32_t> n = RoundToInt32(CalcExpr(ArgumentOf(request.upper).argument));
    if (!n) return RowOutcome::kGoOn;
    device = *n;
  }
  const QImage frame = ToQImage(Media().GrabWebcamFrame(device));
  if (!frame.isNull()) request.box.picture = Picture::Bitmap(frame);
  return RowOutcome::kGoOn;
}

}  // namespace qz
