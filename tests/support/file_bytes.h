#pragma once
// A file's bytes as they are on disk; "" when it cannot be read.
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace qz::test {

// The stream buffer copies the file in blocks. A character iterator would copy
// it a byte at a time in the test's own code, which the sanitized build does
// not optimise: for a sanitized program file of over 100 MB that took 18 s.
inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

}  // namespace qz::test
