#include "media/video/avi_clip.h"
#include "platform/bytes/little_endian.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace qz {
namespace {

constexpr int kMaxNesting = 4;
constexpr uint32_t kCompressionRgb = 0;
constexpr uint32_t kCompressionRle8 = 1;
constexpr size_t kBitmapHeaderBytes = 40;
constexpr size_t kMainHeaderBytes = 40;
constexpr int kMinFrameMs = 10;
constexpr int kMaxFrameMs = 10000;

struct VideoFormat {
  int width = 0;
  int height = 0;
  bool bottomUp = true;
  int bits = 0;
  uint32_t compression = 0;
  std::vector<uint32_t> palette;
};

struct AviParts {
  uint32_t microsPerFrame = 0;
  std::optional<VideoFormat> format;
  bool nextFormatIsVideo = false;
  int videoStream = -1;
  int streams = 0;
  std::vector<std::string_view> frameData;
};

std::optional<VideoFormat> ReadBitmapFormat(std::string_view strf) {
  if (strf.size() < kBitmapHeaderBytes) return std::nullopt;
  const uint32_t headerSize = LoadLe32(strf.data() + 0);
  const auto width = static_cast<int32_t>(LoadLe32(strf.data() + 4));
  const auto height = static_cast<int32_t>(LoadLe32(strf.data() + 8));
  VideoFormat format;
  format.bits = LoadLe16(strf.data() + 14);
  format.compression = LoadLe32(strf.data() + 16);
  if (headerSize < kBitmapHeaderBytes || headerSize > strf.size()) return std::nullopt;
  if (width <= 0 || width > kMaxClipSide || height == 0 || height < -kMaxClipSide ||
      height > kMaxClipSide)
    return std::nullopt;
  format.width = width;
  format.height = height < 0 ? -height : height;
  format.bottomUp = height > 0;
  const bool rgb = format.compression == kCompressionRgb && (format.bits == 8 || format.bits == 24);
  const bool rle = format.compression == kCompressionRle8 && format.bits == 8 && format.bottomUp;
  if (!rgb && !rle) return std::nullopt;
  if (format.bits == 8) {
    uint32_t colours = LoadLe32(strf.data() + 32);
    if (colours == 0 || colours > 256) colours = 256;
    const size_t available = (strf.size() - headerSize) / 4;
    colours = static_cast<uint32_t>(std::min<size_t>(colours, available));
    format.palette.assign(256, 0xFF000000u);
    for (uint32_t i = 0; i < colours; ++i)
      format.palette[i] = 0xFF000000u | (LoadLe32(strf.data() + headerSize + i * 4) & 0xFFFFFFu);
  }
  return format;
}

// Stream chunk ids are "00db", "01dc" ...: the stream number in two digits.
int StreamOfChunk(std::string_view id) {
  if (id.size() != 4 || id[0] < '0' || id[0] > '9' || id[1] < '0' || id[1] > '9') return -1;
  if (id.substr(2) != "db" && id.substr(2) != "dc") return -1;
  return (id[0] - '0') * 10 + (id[1] - '0');
}

void WalkChunks(std::string_view data, int depth, AviParts& parts) {
  size_t at = 0;
  while (data.size() - at >= 8) {
    const std::string_view id = data.substr(at, 4);
    const uint32_t size = LoadLe32(data.data() + at + 4);
    if (size > data.size() - at - 8) return;
    const std::string_view body = data.substr(at + 8, size);
    if (id == "LIST" && body.size() >= 4 && depth < kMaxNesting) {
      WalkChunks(body.substr(4), depth + 1, parts);
    } else if (id == "avih" && body.size() >= kMainHeaderBytes) {
      parts.microsPerFrame = LoadLe32(body.data() + 0);
    } else if (id == "strh" && body.size() >= 4) {
      parts.nextFormatIsVideo = body.substr(0, 4) == "vids" && parts.videoStream < 0;
      if (parts.nextFormatIsVideo) parts.videoStream = parts.streams;
      ++parts.streams;
    } else if (id == "strf" && parts.nextFormatIsVideo) {
      parts.format = ReadBitmapFormat(body);
      parts.nextFormatIsVideo = false;
    } else if (parts.videoStream >= 0 && StreamOfChunk(id) == parts.videoStream) {
      parts.frameData.push_back(body);
    }
    at += 8 + size + (size & 1);
    if (at > data.size()) return;
  }
}

size_t AviRowBytes(const VideoFormat& format) {
  return (static_cast<size_t>(format.width) * format.bits + 31) / 32 * 4;
}

int AviStoredRow(const VideoFormat& format, int row) {
  return format.bottomUp ? format.height - 1 - row : row;
}

bool DecodeRgb(const VideoFormat& format, std::string_view data, std::vector<uint32_t>& pixels) {
  const size_t rowBytes = AviRowBytes(format);
  if (data.size() / rowBytes < static_cast<size_t>(format.height)) return false;
  for (int row = 0; row < format.height; ++row) {
    const std::string_view line = data.substr(static_cast<size_t>(AviStoredRow(format, row)) * rowBytes);
    uint32_t* out = pixels.data() + static_cast<size_t>(row) * format.width;
    for (int x = 0; x < format.width; ++x) {
      if (format.bits == 8) {
        out[x] = format.palette[static_cast<uint8_t>(line[x])];
      } else {
        const auto at = static_cast<size_t>(x) * 3;
        out[x] = 0xFF000000u | static_cast<uint32_t>(static_cast<uint8_t>(line[at + 2])) << 16 |
                 static_cast<uint32_t>(static_cast<uint8_t>(line[at + 1])) << 8 |
                 static_cast<uint8_t>(line[at]);
      }
    }
  }
  return true;
}

// Draws run-length coded 8-bit data over the indices of the frame before
// (stored rows, bottom first); every write is clipped to the frame.
void DecodeRle8(const VideoFormat& format, std::string_view data, std::vector<uint8_t>& indices) {
  size_t at = 0;
  int x = 0;
  int y = 0;
  const auto put = [&](uint8_t value) {
    if (x >= 0 && x < format.width && y >= 0 && y < format.height)
      indices[static_cast<size_t>(y) * format.width + x] = value;
    ++x;
  };
  while (data.size() - at >= 2) {
    const auto count = static_cast<uint8_t>(data[at]);
    const auto value = static_cast<uint8_t>(data[at + 1]);
    at += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i) put(value);
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      return;
    } else if (value == 2) {
      if (data.size() - at < 2) return;
      x += static_cast<uint8_t>(data[at]);
      y += static_cast<uint8_t>(data[at + 1]);
      at += 2;
    } else {
      if (data.size() - at < value) return;
      for (int i = 0; i < value; ++i) put(static_cast<uint8_t>(data[at + i]));
      at += value + (value & 1);
      if (at > data.size()) return;
    }
    if (y >= format.height) return;
  }
}

void IndicesToPixels(const VideoFormat& format, const std::vector<uint8_t>& indices,
                     std::vector<uint32_t>& pixels) {
  for (int row = 0; row < format.height; ++row) {
    const uint8_t* in = indices.data() + static_cast<size_t>(AviStoredRow(format, row)) * format.width;
    uint32_t* out = pixels.data() + static_cast<size_t>(row) * format.width;
    for (int x = 0; x < format.width; ++x) out[x] = format.palette[in[x]];
  }
}

uint32_t FirstStoredPixel(const VideoFormat& format, const std::vector<uint32_t>& pixels) {
  return pixels[static_cast<size_t>(AviStoredRow(format, 0)) * format.width];
}

}  // namespace

std::optional<AviClip> ReadAviClip(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "AVI ")
    return std::nullopt;
  const uint32_t riffSize = LoadLe32(bytes.data() + 4);
  if (riffSize < 4) return std::nullopt;
  const std::string_view body = bytes.substr(12, std::min<size_t>(riffSize, bytes.size() - 8) - 4);
  AviParts parts;
  WalkChunks(body, 0, parts);
  if (!parts.format) return std::nullopt;
  const VideoFormat& format = *parts.format;
  AviClip clip;
  clip.width = format.width;
  clip.height = format.height;
  clip.frameMs = static_cast<int>(std::clamp<uint32_t>(parts.microsPerFrame / 1000, kMinFrameMs, kMaxFrameMs));
  const size_t framePixels = static_cast<size_t>(format.width) * format.height;
  std::vector<uint8_t> indices(format.compression == kCompressionRle8 ? framePixels : 0);
  uint64_t budget = kMaxClipPixels;
  for (const std::string_view data : parts.frameData) {
    if (framePixels > budget) break;
    std::vector<uint32_t> pixels(framePixels);
    if (data.empty() && !clip.frames.empty()) {
      pixels = clip.frames.back();  // a dropped frame shows the one before again
    } else if (format.compression == kCompressionRle8) {
      DecodeRle8(format, data, indices);
      IndicesToPixels(format, indices, pixels);
    } else if (!DecodeRgb(format, data, pixels)) {
      continue;
    }
    budget -= framePixels;
    clip.frames.push_back(std::move(pixels));
  }
  if (clip.frames.empty()) return std::nullopt;
  clip.firstPixel = FirstStoredPixel(format, clip.frames.front());
  return clip;
}

}  // namespace qz
