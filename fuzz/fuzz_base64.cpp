// Any input decodes to at most three bytes for every four characters; encoding it
// and decoding the result gives it back.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/codecs/code.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  qz::clCode code;
  if (code.DecodeStr64(input).size() > size / 4 * 3) std::abort();
  if (code.DecodeStr64(code.EncodeStr64(input)) != input) std::abort();
  return 0;
}
