#pragma once
// What the run time asks of graphics, printing and multimedia: pictures by name,
// stopping every sound and video, the camera, and the printer's scale. Neutral
// until the media subsystem fills the entries at start-up.
#include <QImage>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime.h"

namespace qz {

struct MediaService {
  std::function<bool(const std::string& name, int32_t& colour, int16_t& flag)> LoadPictureByName =
      [](const std::string&, int32_t&, int16_t&) { return false; };
  // The picture with a picture effect applied ("" or an unknown effect: as it was).
  std::function<QImage(const QImage& picture, const std::string& effect)> ApplyImageEffect =
      [](const QImage& picture, const std::string&) { return picture; };
  std::function<void()> StopAllMedia = [] {};
  std::function<void()> CloseVideo = [] {};
  std::function<void()> ReleaseCapture = [] {};
};

inline MediaService& Media() { return Rt().Get<MediaService>(); }

}  // namespace qz
