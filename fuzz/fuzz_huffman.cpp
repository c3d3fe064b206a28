// Any input either decodes, comes back unchanged or raises ScriptFault; compressing
// it and decoding the result gives it back.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/codecs/compression.h"
#include "platform/fault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const qz::clCompression compression;
  try {
    compression.DecodeString(input);
  } catch (const qz::ScriptFault&) {
  }
  if (compression.DecodeString(compression.EncodeString(input)) != input) std::abort();
  return 0;
}
