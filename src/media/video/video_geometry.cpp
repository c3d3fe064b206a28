#include "media/video/video_geometry.h"

#include <cmath>

#include "core/expressions/units.h"
#include "platform/text/number.h"

namespace qz {
namespace {

bool RoundsToZero(double value) { return std::fabs(std::nearbyint(value)) == 0.0; }

}  // namespace

double FromFarEdge(double value, double inner) { return value < 0 ? value + inner : value; }

void FitToAspect(VideoBox& box, const VideoSizeMm& natural) {
  if (RoundsToZero(box.width) && RoundsToZero(box.height)) return;
  if (natural.width <= 0 || natural.height <= 0) return;
  const double ratio = natural.width / natural.height;
  if (RoundsToZero(box.width)) {
    box.width = box.height * ratio;
  } else if (RoundsToZero(box.height)) {
    box.height = box.width / ratio;
  } else if (static_cast<float>(box.height * ratio) > box.width) {
    // The comparison is made in single precision, as the device's caller did.
    box.height = box.width / ratio;
  } else {
    box.width = box.height * ratio;
  }
}

void CentreVideo(VideoBox& box, const VideoSizeMm& given, const VideoSizeMm& inner,
                 const VideoSizeMm& natural) {
  if (given.width != 0) {
    box.x += (given.width - box.width) / 2;
  } else if (box.width != 0) {
    box.x += (inner.width - box.x - box.width) / 2;
  } else {
    box.x += (inner.width - box.x - natural.width) / 2;
  }
  if (given.height != 0) {
    box.y += (given.height - box.height) / 2;
  } else if (box.height != 0) {
    box.y += (inner.height - box.y - box.height) / 2;
  } else {
    box.y += (inner.height - box.y - natural.height) / 2;
  }
}

std::optional<PixelRect> VideoPixels(const VideoBox& box, double twipsPerPixelX,
                                     double twipsPerPixelY) {
  if (RoundsToZero(box.x) && RoundsToZero(box.y) && RoundsToZero(box.width) &&
      RoundsToZero(box.height))
    return std::nullopt;
  if (twipsPerPixelX <= 0 || twipsPerPixelY <= 0) return std::nullopt;
  const double perMmX = kTwipsPerMm / twipsPerPixelX;
  const double perMmY = kTwipsPerMm / twipsPerPixelY;
  const auto x = RoundToInt16(box.x * perMmX);
  const auto y = RoundToInt16(box.y * perMmY);
  const auto width = RoundToInt16(box.width * perMmX);
  const auto height = RoundToInt16(box.height * perMmY);
  if (!x || !y || !width || !height) return std::nullopt;
  return PixelRect{*x, *y, *width, *height};
}

double PixelsToMm(int pixels, double twipsPerPixel) { return pixels * twipsPerPixel / kTwipsPerMm; }

double RoundToTenth(double mm) { return std::nearbyint(mm * 10) / 10; }

}  // namespace qz
