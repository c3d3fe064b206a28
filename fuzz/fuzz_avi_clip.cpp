// Any bytes: the clip reader either refuses them or gives frames of the size it
// names, within the limits on sides and pixels.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "media/video/avi_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto clip = qz::ReadAviClip(input);
  if (!clip) return 0;
  if (clip->width < 1 || clip->width > qz::kMaxClipSide || clip->height < 1 ||
      clip->height > qz::kMaxClipSide || clip->frames.empty())
    std::abort();
  uint64_t pixels = 0;
  for (const auto& frame : clip->frames) {
    if (frame.size() != static_cast<size_t>(clip->width) * clip->height) std::abort();
    pixels += frame.size();
  }
  if (pixels > qz::kMaxClipPixels) std::abort();
  return 0;
}
