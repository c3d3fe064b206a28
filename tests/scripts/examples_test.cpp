// The example scripts a new user tries first must keep running.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string Example(const std::string& name) {
  return std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/" + name;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Examples, HelloGreetsInABoxAndEndsWithExitCodeZero) {
  ScriptHarness harness;
  const ScriptRun run = harness.Run({Example("hello.QZ4")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.dialogs[0].title, "Quazor");
  EXPECT_EQ(run.dialogs[0].text.rfind("Hallo Welt!\r\n\r\nHeute ist ", 0), 0u);
}

// The first window waits until it is closed. The test runs the example as it
// stands, with a timer put in front of it whose label closes the window, as a
// user would after a while; then the example says goodbye and ends.
TEST(Examples, FirstWindowWaitsUntilItIsClosedAndSaysGoodbye) {
  ScriptHarness harness;
  std::string script = ReadBytes(Example("first_window.QZ4"));
  const size_t header = script.find("V81\r\n");
  ASSERT_NE(header, std::string::npos);
  const std::string timer =
      Assign("TIMER(Zu).EREIGNIS", "Zu") + "\r\n" + Assign("TIMER(Zu).START", "300") + "\r\n";
  script.insert(header + 5, timer);
  script += Label("Zu") + "\r\n" + Line("39", {"U"}) + "\r\n" + Return() + "\r\n";
  const std::string path = harness.Folder() + "erstes.QZ4";
  std::ofstream(path, std::ios::binary) << script;
  const ScriptRun run = harness.Run({path});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.dialogs[0].title, "Mein erstes Fenster");
  EXPECT_EQ(run.dialogs[0].text, "Das Fenster ist geschlossen. Auf Wiedersehen!");
}

// The line counter: a text file chosen, its lines counted under a status window,
// a colour picked for the result window, which a timer closes as a user would.
TEST(Examples, CountLinesShowsProgressAndAsksForAColour) {
  ScriptHarness harness;
  std::ofstream(harness.Folder() + "drei.txt", std::ios::binary) << "eins\nzwei\ndrei\n";
  std::string script = ReadBytes(Example("count_lines.QZ4"));
  const size_t header = script.find("V81\r\n");
  ASSERT_NE(header, std::string::npos);
  const std::string timer =
      Assign("TIMER(Zu).EREIGNIS", "Zu") + "\r\n" + Assign("TIMER(Zu).START", "300") + "\r\n";
  script.insert(header + 5, timer);
  script += Label("Zu") + "\r\n" + Line("39", {"U"}) + "\r\n" + Return() + "\r\n";
  const std::string path = harness.Folder() + "zeilen.QZ4";
  std::ofstream(path, std::ios::binary) << script;
  harness.SetAnswers({harness.Folder() + "drei.txt", "OK", "65280"});
  const ScriptRun run = harness.Run({path});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> kinds;
  for (const DialogEntry& entry : run.dialogs) kinds.push_back(entry.kind);
  EXPECT_EQ(kinds, (std::vector<std::string>{"FileDialog", "Status", "Status", "Status", "Status",
                                             "MsgBox", "ColorDialog"}));
  ASSERT_EQ(run.dialogs.size(), 7u);
  EXPECT_EQ(run.dialogs[4].buttons, "Zeile 3 von 3");
  EXPECT_EQ(run.dialogs[4].answer, "100");
  EXPECT_EQ(run.dialogs[5].text.rfind("Die Datei hat 3 Zeilen.", 0), 0u);
}

}  // namespace
}  // namespace qz::test
