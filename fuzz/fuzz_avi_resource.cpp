// Any bytes as a Windows module: the first two bytes pick the resource number,
// the rest is the file. The reader either finds nothing or gives a clip's bytes
// no larger than the file, which the clip reader then reads.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "media/video/avi_clip.h"
#include "media/video/avi_resource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint32_t number = data[0] | data[1] << 8;
  const std::string_view module(reinterpret_cast<const char*>(data) + 2, size - 2);
  const qz::MemorySource source(module);
  const auto bytes = qz::ReadAviResource(source, number);
  if (!bytes) return 0;
  if (bytes->size() > module.size() || bytes->size() > qz::kMaxAviResourceBytes) std::abort();
  qz::ReadAviClip(*bytes);
  return 0;
}
