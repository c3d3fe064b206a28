#include "platform/process/raw_command_line.h"

#include "platform/text/text.h"

namespace qz {
namespace {

std::string QuotedWhenNeeded(const std::string& argument) {
  if (argument.empty() || argument.find(' ') != std::string::npos) return '"' + argument + '"';
  return argument;
}

}  // namespace

std::string RawCommandLineFrom(int argc, const char* const* argv) {
  std::string line;
  for (int index = 1; index < argc; ++index) {
    if (index > 1) line += ' ';
    line += QuotedWhenNeeded(argv[index]);
  }
  return Utf8ToAnsi(line);
}

}  // namespace qz
