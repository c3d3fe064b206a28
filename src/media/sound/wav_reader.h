#pragma once
// Reads the header of a RIFF/WAVE file held in memory: the "fmt " chunk (PCM
// integer 8/16/24/32 bits or IEEE float 32 bits, 1 to 8 channels) and where the
// "data" chunk lies. Every length is checked against the bytes at hand; a data
// chunk longer than the file is cut to what is there.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qz {

struct WaveFormat {
  uint16_t formatTag = 0;  // 1 PCM, 3 IEEE float
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t bitsPerSample = 0;
  uint16_t blockAlign = 0;
  size_t dataOffset = 0;
  size_t dataSize = 0;  // whole frames only
};

std::optional<WaveFormat> ReadWaveHeader(std::string_view bytes);

}  // namespace qz
