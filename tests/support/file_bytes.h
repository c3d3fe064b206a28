#pragma once
// A file's bytes as they are on disk; "" when it cannot be read.
#include <fstream>
#include <iterator>
#include <string>

namespace qz::test {

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace qz::test
