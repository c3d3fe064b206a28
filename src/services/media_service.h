#pragma once
// What the run time asks of graphics, printing and multimedia: pictures by name,
// stopping every sound and video, the camera, and the printer's scale. Neutral
// until the media subsystem fills the entries at start-up.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime.h"
#include "services/shared_picture.h"

namespace qz {

struct MediaService {
  std::function<bool(const std::string& name, int32_t& colour, int16_t& flag)> LoadPictureByName =
      [](const std::string&, int32_t&, int16_t&) { return false; };
  std::function<void()> StopAllMedia = [] {};
  // Starts what the first MIDI note needs and takes long (the sound font), for
  // a script that plays MIDI, at the start of its run.
  std::function<void()> PrepareMidi = [] {};
  std::function<void()> CloseVideo = [] {};
  std::function<void()> ReleaseCapture = [] {};
  // A frame of capture device n (from 0), straight from the camera; empty when
  // there is none.
  std::function<SharedPicture(int32_t device)> GrabWebcamFrame = [](int32_t) {
    return SharedPicture();
  };
};

inline MediaService& Media() { return CurrentState<MediaService>(); }

}  // namespace qz
