// A program stopped by a signal (SIGTERM, SIGHUP, SIGINT) ends through its own
// end: "Programm_Abbruch" runs, the extracted resource files go with the private
// temp folder, and the status is the one a shell gives. A second signal while the
// label runs ends it at once; the folder a killed run left goes at the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/file_bytes.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test::stop_signals {
namespace {

namespace fs = std::filesystem;

const std::string kText = "\xC2\xAE";  // the file-write command's text option

std::string Mark(const std::string& file, const std::string& text) {
  return Line("8", {" " + file, kText + text, "L"});
}
// A loop of short waits that never ends (an endless wait alone would end the
// program, as nothing could resume it).
std::string LoopStart() { return Line("33"); }
std::string Pause() { return Line("31", {"P0.05"}); }
std::string LoopEnd() { return Line("34"); }

bool WaitForFile(const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fs::exists(path)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::vector<std::string> EntriesOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class StopSignals : public ::testing::Test {
 protected:
  void SetUp() override {
    tmp_ = harness_.Folder() + "tmp";
    fs::create_directory(tmp_);
    harness_.SetEnvironment("TMPDIR", tmp_);
    harness_.SetEnvironment("QT_QPA_PLATFORM", "offscreen");
  }
  std::string Path(const std::string& name) const { return harness_.Folder() + name; }
  std::string Pack(const std::vector<std::string>& lines) {
    std::ofstream(Path("daten.txt"), std::ios::binary) << "Ressource";
    harness_.WriteScript("prog.QZ4", lines);
    const std::string program = Path("prog");
    const std::string command = std::string(QUAZOR_PACK) + " --program " + QUAZOR_BINARY + " " +
                                program + " " + Path("prog.QZ4");
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return program;
  }
  static void Send(QProcess& process, int signal) {
    ::kill(static_cast<pid_t>(process.processId()), signal);
  }

  ScriptHarness harness_;
  std::string tmp_;
};

TEST_F(StopSignals, AStandAloneProgramRunsItsAbortLabelAndLeavesNoTempFolder) {
  const std::string program =
      Pack({"^Test", "V81", ":daten.txt", Mark("bereit.txt", "1"), LoopStart(), Pause(), LoopEnd(),
            Label("Programm_Abbruch"), Mark("abbruch.txt", "ja"), Return()});
  const struct {
    int signal;
    int status;
  } cases[] = {{SIGTERM, 128 + SIGTERM}, {SIGHUP, 128 + SIGHUP}, {SIGINT, 128 + SIGINT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    fs::remove(Path("bereit.txt"));
    fs::remove(Path("abbruch.txt"));
    std::unique_ptr<QProcess> running = harness_.StartOnDisplay({}, program);
    ASSERT_TRUE(WaitForFile(Path("bereit.txt")));
    EXPECT_EQ(EntriesOf(tmp_).size(), 1u);  // the private folder with the resource
    Send(*running, c.signal);
    const ScriptRun run = harness_.Finish(*running);
    EXPECT_EQ(run.exitCode, c.status) << run.err;
    EXPECT_EQ(ReadFileBytes(Path("abbruch.txt")), "ja\r\n");
    EXPECT_TRUE(EntriesOf(tmp_).empty()) << ::testing::PrintToString(EntriesOf(tmp_));
  }
}

TEST_F(StopSignals, ASecondSignalWhileTheAbortLabelRunsEndsAtOnce) {
  harness_.WriteScript("t.QZ4", {"^Test", "V81", Mark("bereit.txt", "1"), LoopStart(), Pause(),
                                 LoopEnd(), Label("Programm_Abbruch"), Mark("abbruch.txt", "1"),
                                 LoopStart(), Pause(), LoopEnd(), Return()});
  std::unique_ptr<QProcess> running = harness_.StartOnDisplay({"t.QZ4"});
  ASSERT_TRUE(WaitForFile(Path("bereit.txt")));
  Send(*running, SIGTERM);
  ASSERT_TRUE(WaitForFile(Path("abbruch.txt")));
  Send(*running, SIGTERM);
  const ScriptRun run = harness_.Finish(*running);
  EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.err;
}

// A script that waits for a program it started lets events through while it
// waits, so a stop signal ends it there, before the line after the wait, even
// when nothing else of the script needed events before.
TEST_F(StopSignals, ASignalEndsAWaitForAStartedProgram) {
  // The started program lives while the file does: it ends with the test.
  const std::string hold = Path("halten");
  std::ofstream(hold) << "";
  harness_.WriteScript(
      "t.QZ4", {"^Test", "V81", Mark("bereit.txt", "1"),
                Line("4", {" /bin/sh -c \"while test -e " + hold + "; do sleep 0.05; done\"", "W"}),
                Mark("danach.txt", "1"), Label("Programm_Abbruch"), Mark("abbruch.txt", "ja"),
                Return()});
  std::unique_ptr<QProcess> running = harness_.StartOnDisplay({"t.QZ4"});
  ASSERT_TRUE(WaitForFile(Path("bereit.txt")));
  Send(*running, SIGTERM);
  const ScriptRun run = harness_.Finish(*running);
  fs::remove(hold);
  EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.err;
  EXPECT_EQ(ReadFileBytes(Path("abbruch.txt")), "ja\r\n");
  EXPECT_FALSE(fs::exists(Path("danach.txt")));
}

TEST_F(StopSignals, TheTempFolderOfARunThatIsGoneIsRemovedAtTheNextStart) {
  // A run that is over: a child that ended and was waited for.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const auto folder = [this](const std::string& name, const std::string& record) {
    fs::create_directory(tmp_ + "/" + name);
    std::ofstream(tmp_ + "/" + name + "/datei.bin") << "alt";
    if (!record.empty()) std::ofstream(tmp_ + "/" + name + "/.quazor-pid") << record;
  };
  folder("quazor-Gone01", std::to_string(gone) + " 1\n");
  folder("quazor-Alive1", std::to_string(getppid()) + "\n");  // runs (start not known)
  folder("quazor-NoRec1", "");                                // not ours to judge
  folder("quazor-Longer1", std::to_string(gone) + "\n");      // not of our naming
  folder("andere-Gone01", std::to_string(gone) + "\n");
  const ScriptRun run = harness_.RunLines({End()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(EntriesOf(tmp_), (std::vector<std::string>{"andere-Gone01", "quazor-Alive1",
                                                       "quazor-Longer1", "quazor-NoRec1"}));
}

}  // namespace
}  // namespace qz::test::stop_signals
