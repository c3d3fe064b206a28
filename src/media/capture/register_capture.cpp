#include "media/capture/register_capture.h"

#include "core/run/dispatch.h"
#include "core/writers/writer_table.h"
#include "display/pictures/shared_picture_image.h"
#include "media/capture/capture.h"
#include "media/capture/capture_category.h"
#include "services/media_service.h"

namespace qz {

void RegisterCapture() {
  Dispatch().categories["AUFNAHME"] = SubstCaptureProps;
  RegisterCategoryWriter("AUFNAHME", SetCaptureProps);
  Media().ReleaseCapture = ReleaseCaptureObject;
  Media().GrabWebcamFrame = [](int32_t device) {
    return FromQImage(EnsureCaptureObject().GetWebcamPicture(device));
  };
}

}  // namespace qz
