// Any bytes as a Windows program file, with any key: the version reader finds
// the resource section and a value without reading outside the bytes (the
// address sanitizer sees every read), a section it finds lies inside them, and a
// value it gives is at most 100 code units long.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "system/version_resource/version_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string keyBytes = input.ConsumeRandomLengthString(40);
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  std::u16string key;
  for (size_t i = 0; i + 1 < keyBytes.size(); i += 2) {
    key += static_cast<char16_t>(static_cast<uint8_t>(keyBytes[i]) |
                                 static_cast<uint8_t>(keyBytes[i + 1]) << 8);
  }

  const qz::MemorySource source(bytes);
  const std::optional<qz::ResourceSection> section = qz::FindRsrcSection(source);
  if (!section) return 0;
  if (section->offset > bytes.size() || section->size > bytes.size() - section->offset) {
    std::abort();
  }
  for (const std::u16string& wanted : {key, std::u16string(u"ProductVersion")}) {
    const qz::VersionValue value = qz::FindVersionValue(source, *section, wanted);
    if (value.text.size() > 100) std::abort();
  }
  return 0;
}
