#pragma once
// Compressed setup files ("x.dl_", the SZDD format) made in the test: literal
// runs (a flag byte 0xFF before each eight bytes) and, to show that references
// into the window work, a reference to the blanks the window starts with.
#include <cstdint>
#include <string>
#include <string_view>

namespace qz::test {

inline std::string SzddHeader(uint32_t declaredLength) {
  std::string file("SZDD\x88\xF0\x27\x33", 8);
  file += 'A';
  file += 'l';  // the missing last character of "x.dll"
  for (int shift = 0; shift < 32; shift += 8) file += static_cast<char>(declaredLength >> shift);
  return file;
}

// The data as literals, declaring its own length.
inline std::string Szdd(std::string_view data) {
  std::string file = SzddHeader(static_cast<uint32_t>(data.size()));
  for (size_t at = 0; at < data.size(); at += 8) {
    file += '\xFF';
    file += data.substr(at, 8);
  }
  return file;
}

// 18 blanks through one reference into the window, then "ok".
inline std::string SzddWithReference() {
  std::string file = SzddHeader(20);
  file += '\x06';  // reference, then two literals
  file += std::string("\x00\x0F", 2);
  file += "ok";
  return file;
}

}  // namespace qz::test
