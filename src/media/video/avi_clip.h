#pragma once
// Silent AVI clips as the animation element plays them: the first video stream
// of a RIFF "AVI " file, uncompressed with 8 bits (palette) or 24 bits a pixel, or
// run-length coded with 8 bits (RLE8, each frame drawn over the one before).
// Frames come out top-down as 32-bit ARGB pixels.
//
// The bytes come from anywhere (a file, a resource of a module): every chunk is
// checked to lie inside its parent before it is read, nesting is limited, sizes
// above 16384 pixels are refused and all frames together stay under a pixel
// budget; a frame whose data is short is dropped.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace qz {

inline constexpr int kMaxClipSide = 16384;
inline constexpr uint64_t kMaxClipPixels = uint64_t{16} << 20;

struct AviClip {
  int width = 0;
  int height = 0;
  int frameMs = 100;
  // The colour of the first pixel stored (the bottom-left one of a bottom-up
  // frame): the background an animation shows transparently.
  uint32_t firstPixel = 0;
  std::vector<std::vector<uint32_t>> frames;
};

// The clip; nothing when the bytes are no AVI file of a kind that is played or
// it has no frame.
std::optional<AviClip> ReadAviClip(std::string_view bytes);

}  // namespace qz
