#pragma once
// Little-endian numbers in files read as data (program carriers, script files,
// version resources, media clips, shortcuts). The Load forms read bytes the
// caller has made sure are there; the At forms check and give nothing when the
// number would reach past the end.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qz {

inline uint16_t LoadLe16(const void* at) {
  const auto* bytes = static_cast<const unsigned char*>(at);
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

inline uint32_t LoadLe32(const void* at) {
  const auto* bytes = static_cast<const unsigned char*>(at);
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
         uint32_t{bytes[3]} << 24;
}

inline std::optional<uint16_t> Le16At(std::string_view bytes, size_t at) {
  if (at > bytes.size() || bytes.size() - at < 2) return std::nullopt;
  return LoadLe16(bytes.data() + at);
}

inline std::optional<uint32_t> Le32At(std::string_view bytes, size_t at) {
  if (at > bytes.size() || bytes.size() - at < 4) return std::nullopt;
  return LoadLe32(bytes.data() + at);
}

}  // namespace qz
