// Any bytes: the wave header reader either refuses them or names a whole number
// of frames that lies inside them, in a format it can play.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "media/sound/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto format = qz::ReadWaveHeader(input);
  if (!format) return 0;
  if (format->dataOffset > size || format->dataSize > size - format->dataOffset) std::abort();
  if (format->blockAlign == 0 || format->dataSize % format->blockAlign != 0) std::abort();
  if (format->channels < 1 || format->channels > 8) std::abort();
  return 0;
}
