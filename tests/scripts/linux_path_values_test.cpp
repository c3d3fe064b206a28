// Values of Linux paths in real runs: DATEI.RELATIVERPFAD compares whole
// components and writes "../" for a path written with "/" (Windows paths keep
// their "..\"), and LAUFWERK's sizes of a folder are those of the file system
// that holds it, as `df` gives them and as the drive letter gives them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test::linux_path_values {
namespace {

const std::string kSize =
    "GR\xC3\x96\xC3\x9F"
    "E";

// What a command prints, without its line break.
std::string Output(const std::string& command) {
  std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
  std::string text;
  char buffer[256];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get())) text += buffer;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

TEST(LinuxPathValues, RelativePathsCompareWholeComponentsAndKeepTheirSeparator) {
  struct Case {
    std::string argument;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"/a/daten/spezial/x.txt;/a/daten", "spezial/x.txt"},
      {"/a/daten/spezial/x.txt;/a/daten/", "spezial/x.txt"},
      {"/a/daten/spezial/x.txt;/a/daten/spezial/sub", "../x.txt"},
      {"/a/daten/x;/a/dat", "../daten/x"},  // "/a/dat" is no base of "/a/daten"
      {"/a/datenbank/x;/a/daten/sub", "/a/datenbank/x"},
      {"/a/b/x.txt;/c/d", "/a/b/x.txt"},
      {"C:\\a\\b\\x.txt;C:\\a\\b", "x.txt"},
      {"C:\\a\\b\\x.txt;C:\\a\\b\\c", "..\\x.txt"},
      {"C:\\a\\b\\x.txt;D:\\", "C:\\a\\b\\x.txt"},
      {"C:\\a\\bc\\x.txt;C:\\a\\b", "..\\bc\\x.txt"},
  };
  std::vector<std::string> lines;
  std::string want;
  for (const Case& c : cases) {
    lines.push_back(Trace("[Qz.DATEI.RELATIVERPFAD " + c.argument + "]"));
    want += c.want + ";";
  }
  lines.push_back(ShowTraceAndEnd());
  ScriptHarness harness;
  EXPECT_EQ(ShownTrace(harness.RunLines(lines)), want);
}

// The free space of a file system in use moves while it is read (other
// programs write), so each reading is compared with what df gives for the same
// file system within a margin far below any wrong answer (another file
// system, the space of the user instead of the whole free space, 0).
TEST(LinuxPathValues, TheSizesOfAFolderAreThoseOfItsFileSystem) {
  ScriptHarness harness;
  std::filesystem::create_directory(harness.Folder() + "Daten");
  const std::string folder = harness.Folder() + "Daten";
  const ScriptRun run = harness.RunLines({
      Trace("[Qz.LAUFWERK." + kSize + " " + folder + "]"),
      Trace("[Qz.LAUFWERK(" + folder + ")." + kSize + "]"),
      Trace("[Qz.LAUFWERK." + kSize + " /]|[Qz.LAUFWERK." + kSize + " C:]"),
      Trace("[Qz.LAUFWERK.FREI " + folder + "]|[Qz.DISK.FREI]|[Qz.LAUFWERK(" + folder + ").FREI]"),
      Trace("[Qz.LAUFWERK.FREI /]|[Qz.LAUFWERK.FREI C:]|[Qz.LAUFWERK(/).FREI]"),
      Trace("[Qz.LAUFWERK.FREI " + folder + "/fehlt]|[Qz.LAUFWERK." + kSize + " " + folder +
            "/fehlt]"),
      ShowTraceAndEnd(),
  });
  std::vector<std::string> values;
  const std::string trace = ShownTrace(run);
  for (size_t start = 0; start < trace.size();) {
    const size_t end = trace.find_first_of(";|", start);
    values.push_back(trace.substr(start, end - start));
    start = end + 1;
  }
  ASSERT_EQ(values.size(), 12u) << trace;
  const std::string size = Output("df -B1 --output=size '" + folder + "' | tail -1");
  const std::string rootSize = Output("df -B1 --output=size / | tail -1");
  EXPECT_EQ(values[0], size);
  EXPECT_EQ(values[1], size);
  EXPECT_EQ(values[2], rootSize);
  EXPECT_EQ(values[3], rootSize);
  const auto freeBytes = [](const std::string& path) {
    return std::stod(
        Output("df -B1 --output=size,used '" + path + "' | tail -1 | awk '{print $1-$2}'"));
  };
  const double folderFree = freeBytes(folder);
  const double rootFree = freeBytes("/");
  constexpr double kMargin = 256.0 * 1024 * 1024;
  for (size_t at : {4u, 5u, 6u}) EXPECT_NEAR(std::stod(values[at]), folderFree, kMargin) << trace;
  for (size_t at : {7u, 8u, 9u}) EXPECT_NEAR(std::stod(values[at]), rootFree, kMargin) << trace;
  EXPECT_EQ(values[10], "0");  // no folder: no file system
  EXPECT_EQ(values[11], "");
}

}  // namespace
}  // namespace qz::test::linux_path_values
