#pragma once
// The lines of a script in examples/ as the script harness takes them: UTF-8
// (the file holds Windows-1252 with CR LF line ends), so its umlauts reach the
// program as they stand in the file.
#include <string>
#include <vector>

#include "platform/text/text.h"
#include "support/file_bytes.h"

namespace qz::test {

inline std::vector<std::string> ExampleScriptLines(const std::string& name) {
  const std::string bytes =
      ReadFileBytes(std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/" + name);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(AnsiToUtf8(bytes.substr(start, end - start)));
  }
  return lines;
}

}  // namespace qz::test
