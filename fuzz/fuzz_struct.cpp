// Unpacks arbitrary bytes into records of several layouts and packs them again:
// no read beyond the input, and a packed record always has the length its
// layout gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/variables/record_variable.h"
#include "platform/text/number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kLayouts[] = {
      "a&;b%;c!;d(4);e",
      "x!;y!;z(1)",
      "t;u&=-1;v(3)=ab;w%=5",
      "",
  };
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const char* layout : kLayouts) {
    qz::clStruct record(qz::StrToNumber);
    record.SetDefinition(layout);
    const std::optional<std::string> before = record.Binary(false);
    record.Binary(bytes);
    const std::optional<std::string> after = record.Binary(false);
    if (before && after && before->size() != after->size()) std::abort();
    (void)record.List("|");
    (void)record.Binary(true);
  }
  return 0;
}
