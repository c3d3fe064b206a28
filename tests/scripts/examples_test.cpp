// The example scripts a new user tries first must keep running.
#include <gtest/gtest.h>

#include <QProcess>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>
#include <iterator>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string Example(const std::string& name) {
  return std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/" + name;
}

// The example as it stands, with a timer put in front of it whose label closes
// the window after a while, as a user would; written into the harness's folder.
std::string WithClosingTimer(ScriptHarness& harness, const std::string& example) {
  std::string script = ReadFileBytes(Example(example));
  const size_t header = script.find("V81\r\n");
  EXPECT_NE(header, std::string::npos);
  if (header == std::string::npos) return {};
  const std::string timer =
      Assign("TIMER(Zu).EREIGNIS", "Zu") + "\r\n" + Assign("TIMER(Zu).START", "300") + "\r\n";
  script.insert(header + 5, timer);
  script += Label("Zu") + "\r\n" + Line("39", {"U"}) + "\r\n" + Return() + "\r\n";
  const std::string path = harness.Folder() + "beispiel.QZ4";
  std::ofstream(path, std::ios::binary) << script;
  return path;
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
  const std::string path = WithClosingTimer(harness, "first_window.QZ4");
  ASSERT_FALSE(path.empty());
  const ScriptRun run = harness.Run({path});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.dialogs[0].title, "Mein erstes Fenster");
  EXPECT_EQ(run.dialogs[0].text, "Das Fenster ist geschlossen. Auf Wiedersehen!");
}

// The JScript example doubles a script variable in the foreign code, sets the
// result through Var and jumps to the label its size chooses.
TEST(Examples, JScriptDoublesTheNumberAndJumpsToItsLabel) {
  ScriptHarness harness;
  const ScriptRun run = harness.Run({Example("jscript.QZ4")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "JScript");
  EXPECT_EQ(run.dialogs[0].text, "21 mal zwei ist 42, eine grosse Zahl.");
}

// The system overview names the release as os-release has it, the processor
// and how many processes run.
TEST(Examples, SystemInfoNamesTheSystemTheProcessorAndTheProcesses) {
  ScriptHarness harness;
  const ScriptRun run = harness.Run({Example("system_info.QZ4")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.dialogs[0].title, "Systeminfo");
  const std::string& text = run.dialogs[0].text;
  EXPECT_EQ(text.rfind("Betriebssystem: ", 0), 0u) << text;
  EXPECT_NE(text.find("\r\n\r\nProzessor: "), std::string::npos) << text;
  const size_t count = text.find("Laufende Prozesse: ");
  ASSERT_NE(count, std::string::npos) << text;
  EXPECT_GT(std::stoi(text.substr(count + 19)), 1);
}

// Without a tray host (the offscreen platform) the tray example reports the
// icon it could not show, keeps its window with the hover balloon open until it
// is closed, and says goodbye.
TEST(Examples, TrayBalloonsRunsOnWithoutATrayHost) {
  ScriptHarness harness;
  harness.SetAnswers({"Ignorieren"});
  const std::string path = WithClosingTimer(harness, "tray_balloons.QZ4");
  ASSERT_FALSE(path.empty());
  const ScriptRun run = harness.Run({path});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dialogs.size(), 2u);
  EXPECT_EQ(run.dialogs[0].text.rfind("Taskbar-Symbol konnte nicht erstellt werden", 0), 0u);
  EXPECT_EQ(run.dialogs[1].text, "Auf Wiedersehen!");
}

// The line counter: a text file chosen, its lines counted under a status window,
// a colour picked for the result window, which a timer closes as a user would.
TEST(Examples, CountLinesShowsProgressAndAsksForAColour) {
  ScriptHarness harness;
  std::ofstream(harness.Folder() + "drei.txt", std::ios::binary) << "eins\nzwei\ndrei\n";
  const std::string path = WithClosingTimer(harness, "count_lines.QZ4");
  ASSERT_FALSE(path.empty());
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

// The counter pair as the README runs it: the server waits for its clients, the
// client reads the counter, raises it and reads it again; a second client run
// finds the raised counter.
TEST(Examples, TheCounterClientReadsAndRaisesTheServersCounter) {
  ScriptHarness server;
  ScriptHarness client;
  const std::string runtime = server.Folder() + "runtime";
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  server.SetEnvironment("XDG_RUNTIME_DIR", runtime);
  client.SetEnvironment("XDG_RUNTIME_DIR", runtime);
  std::unique_ptr<QProcess> running = server.StartOnDisplay({Example("counter_server.QZ4")});
  const std::string socket = runtime + "/quazor/" + std::to_string(running->processId());
  for (int i = 0; i < 200 && !std::filesystem::exists(socket); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  std::vector<std::string> shown;
  for (int run = 0; run < 2; ++run) {
    const ScriptRun asked = client.Run({Example("counter_client.QZ4")});
    ASSERT_EQ(asked.dialogs.size(), 1u) << asked.err;
    shown.push_back(asked.dialogs.back().text);
  }
  running->kill();
  server.Finish(*running);
  EXPECT_EQ(shown[0], "Z\xC3\xA4hlerstand vorher: 0, jetzt: 1");
  EXPECT_EQ(shown[1], "Z\xC3\xA4hlerstand vorher: 1, jetzt: 2");
}

}  // namespace
}  // namespace qz::test
