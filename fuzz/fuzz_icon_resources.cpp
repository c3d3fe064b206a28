// Any bytes as a Windows program file, with any icon number: the icon reader
// walks the resource directory without reading outside the bytes (the address
// sanitizer sees every read), and the ".ico" bytes it puts together hold a
// header, one entry per image and images within the limits.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "system/version_resource/icon_resources.h"
#include "system/version_resource/version_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const uint32_t index = input.ConsumeIntegralInRange<uint32_t>(0, 8);
  const std::string bytes = input.ConsumeRemainingBytesAsString();

  const qz::MemorySource source(bytes);
  const std::optional<qz::ResourceSection> section = qz::FindRsrcSection(source);
  if (!section) return 0;
  const std::optional<std::string> ico = qz::ReadIconGroup(source, *section, index);
  if (!ico) return 0;
  if (ico->size() < 6 + 16 || ico->size() > 6 + 16 * 0xFFFFull + qz::kMaxIconGroupBytes) {
    std::abort();
  }
  const size_t count = static_cast<uint8_t>((*ico)[4]) | static_cast<uint8_t>((*ico)[5]) << 8;
  if (count == 0 || ico->size() < 6 + 16 * count) std::abort();
  return 0;
}
