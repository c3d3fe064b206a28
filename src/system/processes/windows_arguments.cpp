#include "system/processes/windows_arguments.h"

namespace qz {
namespace {

bool IsArgumentSeparator(char c) { return c == ' ' || c == '\t'; }

// Reads a run of backslashes at pos into the argument, with the meaning the
// character after the run gives them; pos ends behind what was consumed.
void ReadBackslashes(std::string_view line, size_t& pos, std::string& argument) {
  size_t count = 0;
  while (pos < line.size() && line[pos] == '\\') {
    ++count;
    ++pos;
  }
  if (pos < line.size() && line[pos] == '"') {
    argument.append(count / 2, '\\');
    if (count % 2 == 1) {
      argument += '"';
      ++pos;
    }
    return;
  }
  argument.append(count, '\\');
}

}  // namespace

std::vector<std::string> SplitWindowsArguments(std::string_view commandLine) {
  std::vector<std::string> arguments;
  size_t pos = 0;
  const size_t end = commandLine.size();
  while (true) {
    while (pos < end && IsArgumentSeparator(commandLine[pos])) ++pos;
    if (pos >= end) break;
    std::string argument;
    bool quoted = false;
    while (pos < end) {
      const char c = commandLine[pos];
      if (!quoted && IsArgumentSeparator(c)) break;
      if (c == '\\') {
        ReadBackslashes(commandLine, pos, argument);
      } else if (c == '"') {
        if (quoted && pos + 1 < end && commandLine[pos + 1] == '"') {
          argument += '"';
          pos += 2;
        } else {
          quoted = !quoted;
          ++pos;
        }
      } else {
        argument += c;
        ++pos;
      }
    }
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

}  // namespace qz
