#pragma once
// Little-endian numbers written into byte texts, as Windows file formats store them.
#include <cstdint>
#include <string>

namespace qz::test {

inline void Put16At(std::string& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

inline void Put32At(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

inline void Append16(std::string& bytes, uint16_t value) {
  bytes.append(2, '\0');
  Put16At(bytes, bytes.size() - 2, value);
}

inline void Append32(std::string& bytes, uint32_t value) {
  bytes.append(4, '\0');
  Put32At(bytes, bytes.size() - 4, value);
}

}  // namespace qz::test
