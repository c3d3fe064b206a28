// The examples of moving elements and of dropped files run as they stand, with
// a timer put in front whose label reports what the script reached and closes
// the window, as a user would after a while.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string ExampleText(const std::string& name) {
  std::ifstream in(std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the example with a timer after milliseconds whose label shows the text
// in a box and closes the window.
ScriptRun RunClosedAfter(ScriptHarness& harness, const std::string& name, int milliseconds,
                         const std::string& report) {
  std::string script = ExampleText(name);
  const size_t header = script.find("V81\r\n");
  EXPECT_NE(header, std::string::npos) << name;
  if (header == std::string::npos) return {};
  script.insert(header + 5, Assign("TIMER(Zu).EREIGNIS", "Zu") + "\r\n" +
                                Assign("TIMER(Zu).START", std::to_string(milliseconds)) + "\r\n");
  script += Label("Zu") + "\r\n" + Line("3", {" " + report}) + "\r\n" + Line("39", {"U"}) + "\r\n" +
            Return() + "\r\n";
  const std::string path = harness.Folder() + name;
  std::ofstream(path, std::ios::binary) << script;
  return harness.Run({path});
}

TEST(MotionExamples, TheBallReachesAnEdgeAndFliesOn) {
  ScriptHarness harness;
  const ScriptRun run =
      RunClosedAfter(harness, "bouncing_ball.QZ4", 2500, "[Schritt] [Qz.Anzeige.ELEMENT(Ball).Y]");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  // The first flight (57 mm at 40 mm per second) ended at the top edge, and the
  // ball flies towards the right edge now, down from the top.
  const std::string& shown = run.dialogs[0].text;
  EXPECT_EQ(shown.substr(0, 2), "1 ") << shown;
  EXPECT_GT(std::stod(shown.substr(2)), 0) << shown;
}

TEST(MotionExamples, TheFileListTakesDrops) {
  ScriptHarness harness;
  const ScriptRun run = RunClosedAfter(harness, "drop_files.QZ4", 300,
                                       "[Qz.Anzeige.ELEMENT(Liste).DRAGDROP] "
                                       "[Qz.DRAGDROP.DATEIMASKE] [Qz.DRAGDROP.DATEIANZAHL]");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, "1 * 0");
}

}  // namespace
}  // namespace qz::test
