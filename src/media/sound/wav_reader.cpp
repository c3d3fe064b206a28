#include "media/sound/wav_reader.h"

#include <algorithm>

namespace qz {
namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;
constexpr size_t kFmtMinSize = 16;
constexpr size_t kExtensibleSize = 40;
constexpr uint16_t kMaxChannels = 8;
constexpr uint32_t kMinRate = 1000;
constexpr uint32_t kMaxRate = 384000;

uint32_t Le(std::string_view bytes, size_t at, size_t width) {
  uint32_t value = 0;
  for (size_t i = 0; i < width; ++i)
    value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return value;
}

bool ValidSampleFormat(const WaveFormat& format) {
  const bool pcm = format.formatTag == kPcm &&
                   (format.bitsPerSample == 8 || format.bitsPerSample == 16 ||
                    format.bitsPerSample == 24 || format.bitsPerSample == 32);
  const bool floating = format.formatTag == kFloat && format.bitsPerSample == 32;
  return (pcm || floating) && format.channels >= 1 && format.channels <= kMaxChannels &&
         format.sampleRate >= kMinRate && format.sampleRate <= kMaxRate &&
         format.blockAlign == format.channels * (format.bitsPerSample / 8);
}

bool ReadFmt(std::string_view chunk, WaveFormat& format) {
  if (chunk.size() < kFmtMinSize) return false;
  format.formatTag = static_cast<uint16_t>(Le(chunk, 0, 2));
  format.channels = static_cast<uint16_t>(Le(chunk, 2, 2));
  format.sampleRate = Le(chunk, 4, 4);
  format.blockAlign = static_cast<uint16_t>(Le(chunk, 12, 2));
  format.bitsPerSample = static_cast<uint16_t>(Le(chunk, 14, 2));
  // The extensible form names its real format in the first bytes of its GUID.
  if (format.formatTag == kExtensible) {
    if (chunk.size() < kExtensibleSize) return false;
    format.formatTag = static_cast<uint16_t>(Le(chunk, 24, 2));
  }
  return ValidSampleFormat(format);
}

}  // namespace

std::optional<WaveFormat> ReadWaveHeader(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    return std::nullopt;
  WaveFormat format;
  bool haveFmt = false;
  size_t at = 12;
  while (bytes.size() - at >= 8) {
    const std::string_view id = bytes.substr(at, 4);
    const size_t declared = Le(bytes, at + 4, 4);
    const size_t body = at + 8;
    const size_t available = std::min(declared, bytes.size() - body);
    if (id == "fmt ") {
      if (available < declared || !ReadFmt(bytes.substr(body, available), format))
        return std::nullopt;
      haveFmt = true;
    } else if (id == "data") {
      if (!haveFmt) return std::nullopt;
      format.dataOffset = body;
      format.dataSize = available - available % format.blockAlign;
      return format;
    }
    if (declared >= bytes.size() - body) break;
    at = body + declared + (declared & 1);  // chunks are padded to even lengths
  }
  return std::nullopt;
}

}  // namespace qz
