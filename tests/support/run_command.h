#pragma once
// Runs a command to its end and keeps what it printed: the tools of the install,
// package and script tests (cmake, cpack, dpkg-deb, the scripts of scripts/).
#include <string>
#include <utility>
#include <vector>

namespace qz::test {

struct CommandOutput {
  int exitCode = -1;  // -1: killed, crashed or not finished within the time
  std::string out;
  std::string err;
};

// command[0] is the program (found on the PATH), the rest its arguments;
// environment adds to or replaces the test's own; folder is the working folder
// ("" keeps the test's).
CommandOutput RunCommand(const std::vector<std::string>& command,
                         const std::vector<std::pair<std::string, std::string>>& environment = {},
                         const std::string& folder = {});

}  // namespace qz::test
