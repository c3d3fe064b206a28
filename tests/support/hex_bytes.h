#pragma once
// Test helpers: byte texts written as hexadecimal ("48 45 33 0D"), and random byte
// texts over all 256 values.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace qz::testing {

inline std::string HexBytes(std::string_view hex) {
  std::string bytes;
  for (size_t at = 0; at + 1 < hex.size();) {
    if (hex[at] == ' ') {
      ++at;
      continue;
    }
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)));
    at += 2;
  }
  return bytes;
}

inline std::string RandomBytes(std::mt19937& random, size_t length) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(length, '\0');
  for (char& c : bytes) c = static_cast<char>(byte(random));
  return bytes;
}

// Every byte value once, in order.
inline std::string AllByteValues() {
  std::string bytes;
  for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<char>(value));
  return bytes;
}

}  // namespace qz::testing
