// A run without XDG_RUNTIME_DIR (su -, cron, containers), or with it empty,
// that needs the display's side of the program (a window, a print job) says
// nothing about the variable and leaves nothing in the temporary folder but the
// program's own folder of its sockets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(NoRuntimeVariable, ARunSaysNothingOfItAndLeavesOnlyItsOwnFolder) {
  const struct {
    const char* name;
    std::string line;
    const char* made;  // a file of the script's folder the run makes
  } cases[] = {
      {"window", Line("39", {" Anzeige", "GHaupt", "W100", "H60"}), nullptr},
      {"print job", Line("36", {" Gedruckt", "E"}), "pdf/1.pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptHarness harness;
    const std::string temp = harness.Folder() + "tmp";
    fs::create_directory(temp);
    fs::create_directory(harness.Folder() + "pdf");
    harness.SetEnvironment("TMPDIR", temp);
    harness.SetEnvironment("XDG_RUNTIME_DIR", "");
    harness.SetEnvironment("QUAZOR_PRINT_PDF", harness.Folder() + "pdf/");
    const ScriptRun run = harness.RunLines({c.line, ExitCode("7"), End()});
    EXPECT_EQ(run.exitCode, 7) << run.err;
    EXPECT_EQ(run.err.find("XDG_RUNTIME_DIR"), std::string::npos) << run.err;
    if (c.made) {
      EXPECT_TRUE(fs::exists(harness.Folder() + c.made)) << run.err;
    }
    EXPECT_EQ(Entries(temp), std::vector<std::string>{"quazor-" + std::to_string(getuid())});
  }
}

}  // namespace
}  // namespace qz::test
