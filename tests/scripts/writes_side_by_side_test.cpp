// Files written by many programs at once, by programs killed halfway and on a
// full disk: every line edit and append lands, whatever name reaches the file, a
// killed writer leaves no temporary file once the file is written again, and a
// write that does not fit leaves the old file. A folder's turn is never waited
// for without end: not for a box, a stopped program or another user's lock.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QProcess>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/file_bytes.h"
#include "support/script_harness.h"
#include "support/script_lines.h"
#include "support/stopped_holder.h"

namespace qz::test::side_by_side {
namespace {

namespace fs = std::filesystem;

const std::string kText = "\xC2\xAE";  // the file-write command's text option
const std::string kSection = "\xC2\xAE";
const std::string kKey = "\xC2\xAF";
const std::string kIniValue = "\xC2\xB0";

std::string WriteFile(std::initializer_list<std::string> options) { return Line("8", options); }
std::string Ini(std::initializer_list<std::string> options) { return Line("27", options); }

void Put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The names in a folder that the writers' temporary files could have.
std::vector<std::string> Temporaries(const std::string& folder) {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const std::string extension = entry.path().extension().string();
    if (name.starts_with(".x.ini.") || name.starts_with(".ziel.") || extension == ".TMP" ||
        (extension.size() == 4 && extension.starts_with(".T") &&
         std::isdigit(static_cast<unsigned char>(extension[2])))) {
      found.push_back(name);
    }
  }
  return found;
}

class WritesSideBySide : public ::testing::Test {
 protected:
  void SetUp() override { harness_.SetEnvironment("QT_QPA_PLATFORM", "offscreen"); }
  std::string Path(const std::string& name) const { return harness_.Folder() + name; }

  ScriptHarness harness_;
};

// Every insert lands, whatever name reaches the file: the file's own, a link to
// it from another folder, a name in a folder without read right.
TEST_F(WritesSideBySide, LineInsertsOfTwentyProgramsAtOnceAllLand) {
  constexpr int kPrograms = 20;
  constexpr int kInserts = 50;
  fs::create_directories(Path("other"));
  fs::create_directories(Path("real"));
  fs::create_directory_symlink("../other", Path("real/weg"));
  fs::create_symlink("../other/ziel.txt", Path("real/sym.txt"));
  const struct {
    const char* what;
    const char* names[2];  // the even programs' name, the odd ones'
    fs::perms folderMode;
  } cases[] = {
      {"one name", {"ziel.txt", "ziel.txt"}, fs::perms::all},
      {"a link to the file and its own name", {"real/sym.txt", "other/ziel.txt"}, fs::perms::all},
      {"a link to its folder and its own name",
       {"real/weg/ziel.txt", "other/ziel.txt"},
       fs::perms::all},
      // Root may read any folder: this row shows the fault only for another user.
      {"a folder without read right",
       {"other/ziel.txt", "other/ziel.txt"},
       fs::perms::owner_write | fs::perms::owner_exec},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::permissions(Path("other"), fs::perms::all);
    Put(Path("ziel.txt"), "ende\r\n");
    Put(Path("other/ziel.txt"), "ende\r\n");
    fs::permissions(Path("other"), c.folderMode);
    std::vector<std::unique_ptr<QProcess>> programs;
    for (int program = 0; program < kPrograms; ++program) {
      const std::string name = "s" + std::to_string(program) + ".QZ4";
      harness_.WriteScript(
          name, {"^Test", "V81", Line("33", {"Zi", "S1", "E" + std::to_string(kInserts)}),
                 WriteFile({std::string(" ") + c.names[program % 2],
                            kText + std::to_string(program) + "-[i]", "V", "Z1"}),
                 Line("34"), End()});
      programs.push_back(harness_.StartOnDisplay({name}));
    }
    for (std::unique_ptr<QProcess>& program : programs) {
      const ScriptRun run = harness_.Finish(*program);
      EXPECT_EQ(run.exitCode, 0) << run.err;
    }
    fs::permissions(Path("other"), fs::perms::all);
    const std::string target =
        c.names[0] == std::string("ziel.txt") ? "ziel.txt" : "other/ziel.txt";
    const std::vector<std::string> lines = SplitLines(ReadFileBytes(Path(target)));
    ASSERT_EQ(lines.size(), kPrograms * kInserts + 1u);
    EXPECT_EQ(lines.back(), "ende");
    const std::set<std::string> distinct(lines.begin(), lines.end());
    EXPECT_EQ(distinct.size(), lines.size());
    for (int program = 0; program < kPrograms; ++program) {
      for (int insert = 1; insert <= kInserts; ++insert) {
        EXPECT_TRUE(distinct.contains(std::to_string(program) + "-" + std::to_string(insert)));
      }
    }
    EXPECT_TRUE(fs::is_symlink(Path("real/sym.txt")));
  }
}

TEST_F(WritesSideBySide, AppendsBesideLineEditsOfTheSameFileAllLand) {
  constexpr int kAppenders = 2;
  constexpr int kAppends = 1000;
  constexpr int kEdits = 200;
  Put(Path("ziel.txt"), "anfang\r\n");
  // The programs start their writes together, when the test lays down los.txt.
  const std::vector<std::string> gate = {Line("33", {" [Qz.DATEI.EXISTIERT los.txt]=0"}),
                                         Line("31", {"P0.01"}), Line("34")};
  std::vector<std::unique_ptr<QProcess>> programs;
  for (int program = 0; program < kAppenders; ++program) {
    const std::string name = "a" + std::to_string(program) + ".QZ4";
    std::vector<std::string> lines = {"^Test", "V81"};
    lines.insert(lines.end(), gate.begin(), gate.end());
    lines.insert(lines.end(),
                 {Line("33", {"Zi", "S1", "E" + std::to_string(kAppends)}),
                  WriteFile({" ziel.txt", kText + "a" + std::to_string(program) + "-[i]", "A"}),
                  Line("34"), End()});
    harness_.WriteScript(name, lines);
    programs.push_back(harness_.StartOnDisplay({name}));
  }
  std::vector<std::string> editor = {"^Test", "V81"};
  editor.insert(editor.end(), gate.begin(), gate.end());
  editor.insert(editor.end(),
                {Line("33", {"Zi", "S1", "E" + std::to_string(kEdits)}),
                 WriteFile({" ziel.txt", kText + "e-[i]", "V", "Z1"}), Line("34"), End()});
  harness_.WriteScript("e.QZ4", editor);
  programs.push_back(harness_.StartOnDisplay({"e.QZ4"}));
  Put(Path("los.txt"), "");
  for (std::unique_ptr<QProcess>& program : programs) {
    const ScriptRun run = harness_.Finish(*program);
    EXPECT_EQ(run.exitCode, 0) << run.err;
  }
  const std::vector<std::string> lines = SplitLines(ReadFileBytes(Path("ziel.txt")));
  const std::set<std::string> distinct(lines.begin(), lines.end());
  EXPECT_EQ(lines.size(), kAppenders * kAppends + kEdits + 1u);
  for (int program = 0; program < kAppenders; ++program) {
    for (int append = 1; append <= kAppends; ++append) {
      EXPECT_TRUE(distinct.contains("a" + std::to_string(program) + "-" + std::to_string(append)));
    }
  }
  for (int edit = 1; edit <= kEdits; ++edit) {
    EXPECT_TRUE(distinct.contains("e-" + std::to_string(edit)));
  }
}

TEST_F(WritesSideBySide, KilledWritersLeaveNoTemporaryFileAfterTheNextWrite) {
  constexpr int kKills = 50;
  const std::string payload(131072, 'x');
  Put(Path("ziel.txt"), "eins\r\nzwei\r\n");
  const std::vector<std::string> payloadLines = {Assign("p", "x"), Line("33", {"Zk", "S1", "E17"}),
                                                 Assign("p", "[p][p]"), Line("34")};
  const std::vector<std::string> writes = {
      Ini({" .\\x.ini", kSection + "Teil", kKey + "Wert", kIniValue + "[i]", "S"}),
      WriteFile({" ziel.txt", kText + "[i][p]", "R", "Z1"}),
      WriteFile({" ziel.txt", kText + "[p][i]", "L"}),
      WriteFile({" ziel.txt", kText + "zwei", "A"}),
  };
  // 400 rounds take about a second, far longer than the moment of the kill.
  std::vector<std::string> loop = {"^Test", "V81"};
  loop.insert(loop.end(), payloadLines.begin(), payloadLines.end());
  loop.push_back(Line("33", {"Zi", "S1", "E400"}));
  loop.insert(loop.end(), writes.begin(), writes.end());
  loop.push_back(Line("34"));
  harness_.WriteScript("schreiben.QZ4", loop);
  std::mt19937 random(95);
  for (int kill = 0; kill < kKills; ++kill) {
    std::unique_ptr<QProcess> writer = harness_.StartOnDisplay({"schreiben.QZ4"});
    ASSERT_TRUE(writer->waitForStarted());
    std::this_thread::sleep_for(std::chrono::milliseconds(30 + random() % 120));
    ::kill(static_cast<pid_t>(writer->processId()), SIGKILL);
    EXPECT_EQ(harness_.Finish(*writer).exitCode, -1);  // killed while it wrote
  }
  std::vector<std::string> once = {"^Test", "V81", Assign("i", "0")};
  once.insert(once.end(), payloadLines.begin(), payloadLines.end());
  once.insert(once.end(), writes.begin(), writes.end());
  once.push_back(End());
  harness_.WriteScript("einmal.QZ4", once);
  const ScriptRun run = harness_.Run({"einmal.QZ4"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Temporaries(harness_.Folder()).empty())
      << ::testing::PrintToString(Temporaries(harness_.Folder()));
  EXPECT_EQ(ReadFileBytes(Path("ziel.txt")), payload + "0\r\nzwei\r\n");
}

TEST_F(WritesSideBySide, OnlyOurOwnLeftOverTemporaryFilesAreTakenAway) {
  // Left by killed writers: a marked temporary file of the line edit and the
  // INI file's; a user's own "ziel.T01" carries no mark and stays.
  Put(Path("ziel.txt"), "eins\r\n");
  Put(Path("ziel.TMP"), "halb");
  Put(Path("ziel.T01"), "eigene Datei");
  ASSERT_EQ(setxattr(Path("ziel.TMP").c_str(), "user.quazor.temporary", "1", 1, 0), 0);
  Put(Path("x.ini"), "[Teil]\r\nWert=1\r\n");
  Put(Path(".x.ini.QZTEMP"), "halb");
  const ScriptRun run = harness_.RunLines({
      WriteFile({" ziel.txt", kText + "null", "V", "Z1"}),
      Ini({" .\\x.ini", kSection + "Teil", kKey + "Wert", kIniValue + "2", "S"}),
      End(),
  });
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(Path("ziel.txt")), "null\r\neins\r\n");
  EXPECT_EQ(Temporaries(harness_.Folder()), std::vector<std::string>{"ziel.T01"});
  EXPECT_EQ(ReadFileBytes(Path("ziel.T01")), "eigene Datei");
  EXPECT_EQ(ReadFileBytes(Path("x.ini")), "[Teil]\r\nWert=2\r\n");
}

// Programs that wait for a folder's turn: never for ever, and never for another
// user or a box.
class WaitsForATurn : public WritesSideBySide {
 protected:
  void SetUp() override {
    WritesSideBySide::SetUp();
    fs::create_directory(Path("geteilt"));
    Put(Path("geteilt/b.txt"), "zwei\r\n");
  }
  void TearDown() override {
    if (holder_) {
      ::kill(static_cast<pid_t>(holder_->processId()), SIGKILL);
      harness_.Finish(*holder_);
    }
  }
  // A program that edits a file of the shared folder without end, stopped in
  // the middle of one of its edits.
  void StopAHolder() {
    std::string lines;
    for (int line = 0; line < 2000; ++line) lines += "Zeile " + std::to_string(line) + "\r\n";
    Put(Path("geteilt/gross.txt"), lines);
    StopWhileItWrites(WriteFile({" geteilt/gross.txt", kText + "[i]", "R", "Z1"}));
  }
  // A program that appends to a file of the shared folder without end, stopped
  // in the middle of one of its appends.
  void StopAnAppender() { StopWhileItWrites(WriteFile({" geteilt/a.log", kText + "[i]", "A"})); }

  std::unique_ptr<QProcess> holder_;

 private:
  void StopWhileItWrites(const std::string& write) {
    harness_.WriteScript("halter.QZ4", {"^Test", "V81", Line("33"), write, Line("34")});
    holder_ = harness_.StartOnDisplay({"halter.QZ4"});
    ASSERT_TRUE(holder_->waitForStarted());
    ASSERT_TRUE(StopWhileHoldingALock(static_cast<pid_t>(holder_->processId()), Turns()));
  }

 protected:
  // The record locks of the shared folder's turn file, once a writer made it.
  LockKind Turns() {
    struct stat folder;
    EXPECT_EQ(stat(Path("geteilt").c_str(), &folder), 0);
    const std::string turn = Path("runtime/quazor") + "/turn-" + std::to_string(folder.st_dev) +
                             "-" + std::to_string(folder.st_ino) + ".lock";
    struct stat file {};
    EXPECT_TRUE(WaitFor([&] { return stat(turn.c_str(), &file) == 0; })) << turn;
    return RecordLocksOf(file.st_ino);
  }
};

constexpr auto kGenerousBound = std::chrono::seconds(30);

TEST_F(WaitsForATurn, AnEditWhoseBoxIsOpenHoldsUpNoOtherProgram) {
  Put(Path("geteilt/a.txt"), "eins\r\n");
  const fs::path edited = Path("geteilt/a.txt");
  const std::string box = Path("box.log");
  ASSERT_EQ(mkfifo(box.c_str(), 0600), 0);
  // The first program's box waits until the test reads its log line.
  harness_.SetEnvironment("QUAZOR_DIALOG_LOG", box);
  harness_.WriteScript(
      "a.QZ4", {"^Test", "V81", WriteFile({" geteilt/a.txt", kText + "neu", "V", "Z99"}), End()});
  struct stat before;
  ASSERT_EQ(stat(edited.c_str(), &before), 0);
  std::unique_ptr<QProcess> first = harness_.StartOnDisplay({"a.QZ4"});
  ASSERT_TRUE(first->waitForStarted());
  const auto firstPid = static_cast<pid_t>(first->processId());
  // Its edit is in place (a new file) before the box comes.
  ASSERT_TRUE(WaitFor([&] {
    struct stat now;
    return stat(edited.c_str(), &now) == 0 && now.st_ino != before.st_ino;
  }));
  harness_.SetEnvironment("QUAZOR_DIALOG_LOG", Path("dialogs.log"));
  const ScriptRun second =
      harness_.RunLines({WriteFile({" geteilt/b.txt", kText + "neu", "V", "Z1"}), End()});
  EXPECT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(ReadFileBytes(Path("geteilt/b.txt")), "neu\r\nzwei\r\n");
  // Still in its box, which the test now reads.
  ASSERT_EQ(ProcessState(firstPid), 'S');
  const std::string shown = ReadFileBytes(box);
  EXPECT_NE(shown.find("Zeilennummer zu hoch"), std::string::npos) << shown;
  harness_.Finish(*first);
  EXPECT_EQ(ReadFileBytes(edited), "eins\r\n");
}

TEST_F(WaitsForATurn, ALockAnotherUserHoldsOnTheFolderDelaysNoWrite) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "not run as root: no other user can be made to lock a folder here";
  }
  Put(Path("geteilt/a.txt"), "eins\r\n");
  fs::permissions(harness_.Folder(), fs::perms::owner_all | fs::perms::others_exec);
  fs::permissions(Path("geteilt"), fs::perms::all | fs::perms::sticky_bit);
  QProcess other;
  other.start("setpriv", {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "flock", "-x",
                          QString::fromStdString(Path("geteilt")), "sh", "-c",
                          "echo gesperrt; exec sleep 120"});
  ASSERT_TRUE(other.waitForReadyRead(20000)) << other.readAllStandardError().toStdString();
  ASSERT_EQ(other.readAllStandardOutput().toStdString(), "gesperrt\n");
  const ScriptRun run = harness_.RunLines({
      WriteFile({" geteilt/a.txt", kText + "neu", "V", "Z1"}),
      WriteFile({" geteilt/c.txt", kText + "drei", "L"}),
      Ini({" .\\geteilt\\x.ini", kSection + "Teil", kKey + "Wert", kIniValue + "1", "S"}),
      End(),
  });
  other.kill();
  other.waitForFinished();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.dialogs.empty()) << run.dialogs.front().text;
  EXPECT_EQ(ReadFileBytes(Path("geteilt/a.txt")), "neu\r\neins\r\n");
  EXPECT_EQ(ReadFileBytes(Path("geteilt/c.txt")), "drei\r\n");
  EXPECT_EQ(ReadFileBytes(Path("geteilt/x.ini")), "[Teil]\r\nWert=1\r\n");
}

// The box of a write that waited in vain says that another program holds the
// file, not that the user may not write it.
void ExpectHeldByAnotherProgram(const ScriptRun& run) {
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  const std::string& text = run.dialogs[0].text;
  EXPECT_NE(text.find("Fehlschlag beim Schreiben in Datei"), std::string::npos) << text;
  EXPECT_NE(text.find("von einem anderen Prozess verwendet"), std::string::npos) << text;
  EXPECT_EQ(text.find("Zugriff verweigert"), std::string::npos) << text;
}

TEST_F(WaitsForATurn, AProgramStoppedInItsTurnDelaysAnotherEditOfItsFileForABoundedWhile) {
  StopAHolder();
  const std::string before = ReadFileBytes(Path("geteilt/gross.txt"));
  const auto start = std::chrono::steady_clock::now();
  harness_.SetAnswers({"Ignorieren"});
  const ScriptRun run =
      harness_.RunLines({WriteFile({" geteilt/gross.txt", kText + "neu", "V", "Z1"}),
                         WriteFile({" geteilt/b.txt", kText + "neu", "V", "Z1"}), End()});
  EXPECT_LT(std::chrono::steady_clock::now() - start, kGenerousBound);
  ExpectHeldByAnotherProgram(run);
  EXPECT_EQ(ReadFileBytes(Path("geteilt/gross.txt")), before);
  EXPECT_EQ(ReadFileBytes(Path("geteilt/b.txt")), "neu\r\nzwei\r\n");
}

// A turn covers a file and the temporary names of its new version: a program
// stopped while it appends holds up no other file of the folder, only that file
// and the files whose new versions would take the same temporary names (a.ini
// beside a.log).
TEST_F(WaitsForATurn, AProgramStoppedWhileItAppendsHoldsUpOnlyItsOwnFile) {
  StopAnAppender();
  const std::string appended = ReadFileBytes(Path("geteilt/a.log"));
  const ScriptRun others = harness_.RunLines({
      WriteFile({" geteilt/b.log", kText + "1", "A"}),
      WriteFile({" geteilt/b.log", kText + "2", "A"}),
      WriteFile({" geteilt/b.log", kText + "3", "A"}),
      WriteFile({" geteilt/b.txt", kText + "neu", "V", "Z1"}),
      Ini({" .\\geteilt\\x.ini", kSection + "Teil", kKey + "Wert", kIniValue + "1", "S"}),
      End(),
  });
  EXPECT_EQ(others.exitCode, 0) << others.err;
  EXPECT_TRUE(others.dialogs.empty()) << others.dialogs.front().text;
  EXPECT_EQ(ReadFileBytes(Path("geteilt/b.log")), "1\r\n2\r\n3\r\n");
  EXPECT_EQ(ReadFileBytes(Path("geteilt/b.txt")), "neu\r\nzwei\r\n");
  EXPECT_EQ(ReadFileBytes(Path("geteilt/x.ini")), "[Teil]\r\nWert=1\r\n");

  harness_.SetAnswers({"Ignorieren"});
  const ScriptRun held = harness_.RunLines({
      WriteFile({" geteilt/a.log", kText + "fremd", "A"}),
      Ini({" .\\geteilt\\a.ini", kSection + "Teil", kKey + "Wert", kIniValue + "1", "S"}),
      End(),
  });
  EXPECT_EQ(held.exitCode, 0) << held.err;
  ExpectHeldByAnotherProgram(held);
  EXPECT_EQ(ReadFileBytes(Path("geteilt/a.log")).find("fremd"), std::string::npos);
  EXPECT_EQ(fs::file_size(Path("geteilt/a.log")), appended.size());
  EXPECT_FALSE(fs::exists(Path("geteilt/a.ini")));
}

TEST_F(WaitsForATurn, AStopSignalEndsAWaitingProgramThroughItsEnd) {
  StopAHolder();
  const std::string before = ReadFileBytes(Path("geteilt/gross.txt"));
  harness_.WriteScript("t.QZ4", {"^Test", "V81", WriteFile({" bereit.txt", kText + "1", "L"}),
                                 WriteFile({" geteilt/gross.txt", kText + "neu", "V", "Z1"}), End(),
                                 Label("Programm_Abbruch"),
                                 WriteFile({" abbruch.txt", kText + "ja", "L"}), Return()});
  std::unique_ptr<QProcess> waiting = harness_.StartOnDisplay({"t.QZ4"});
  ASSERT_TRUE(WaitFor([this] { return fs::exists(Path("bereit.txt")); }));
  const auto pid = static_cast<pid_t>(waiting->processId());
  const LockKind turns = Turns();
  ASSERT_TRUE(WaitFor([pid, &turns] { return ShowsALock(pid, true, turns); }));
  ::kill(pid, SIGTERM);
  const ScriptRun run = harness_.Finish(*waiting);
  EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.err;
  EXPECT_EQ(ReadFileBytes(Path("abbruch.txt")), "ja\r\n");
  EXPECT_TRUE(run.dialogs.empty()) << run.dialogs.front().text;
  EXPECT_EQ(ReadFileBytes(Path("geteilt/gross.txt")), before);
}

TEST_F(WaitsForATurn, ATurnFileThatCannotBeUsedFailsTheWriteAndLosesNothing) {
  struct stat folder;
  ASSERT_EQ(stat(Path("geteilt").c_str(), &folder), 0);
  const std::string privateFolder = Path("runtime/quazor");
  fs::create_directories(privateFolder);
  fs::permissions(privateFolder, fs::perms::owner_all);
  const std::string turn = privateFolder + "/turn-" + std::to_string(folder.st_dev) + "-" +
                           std::to_string(folder.st_ino) + ".lock";
  Put(Path("anderswo.txt"), "bleibt");
  const struct {
    const char* what;
    std::function<void()> plant;
    bool used;  // root may read any file
  } cases[] = {
      {"a folder", [&] { fs::create_directory(turn); }, false},
      {"a link", [&] { fs::create_symlink(Path("anderswo.txt"), turn); }, false},
      {"an unreadable file",
       [&] {
         Put(turn, "");
         fs::permissions(turn, fs::perms::none);
       },
       geteuid() == 0},
  };
  harness_.WriteScript(
      "t.QZ4", {"^Test", "V81", WriteFile({" geteilt/b.txt", kText + "neu", "V", "Z1"}), End()});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(turn);
    Put(Path("geteilt/b.txt"), "zwei\r\n");
    c.plant();
    harness_.SetAnswers({"Ignorieren"});
    const ScriptRun run = harness_.Run({"t.QZ4"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(Path("anderswo.txt")), "bleibt");
    if (c.used) {
      EXPECT_TRUE(run.dialogs.empty()) << run.dialogs.front().text;
      EXPECT_EQ(ReadFileBytes(Path("geteilt/b.txt")), "neu\r\nzwei\r\n");
      continue;
    }
    ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
    EXPECT_NE(run.dialogs[0].text.find("Fehlschlag beim Schreiben in Datei"), std::string::npos);
    EXPECT_NE(run.err.find(turn), std::string::npos) << run.err;
    EXPECT_EQ(ReadFileBytes(Path("geteilt/b.txt")), "zwei\r\n");
  }
}

// A 1 MB tmpfs, filled to the last page; unmounted at the end.
class FullDisk : public WritesSideBySide {
 protected:
  void SetUp() override {
    WritesSideBySide::SetUp();
    disk_ = Path("voll");
    fs::create_directory(disk_);
    const std::string mount = "mount -t tmpfs -o size=1m tmpfs " + disk_ + " 2>/dev/null";
    if (std::system(mount.c_str()) != 0) {
      GTEST_SKIP() << "no tmpfs can be mounted here (mounting needs root): full disk not tested";
    }
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) {
      EXPECT_EQ(std::system(("umount " + disk_).c_str()), 0);
    }
  }
  void Fill() {
    std::ofstream filler(disk_ + "/fueller", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  }

  std::string disk_;
  bool mounted_ = false;
};

// The texts the writes take: v 32768 bytes "n", w 131072 bytes "N".
std::vector<std::string> BigTexts() {
  return {Assign("v", "n"),      Assign("w", "N"), Line("33", {"Zk", "S1", "E15"}),
          Assign("v", "[v][v]"), Line("34"),       Line("33", {"Zk", "S1", "E17"}),
          Assign("w", "[w][w]"), Line("34")};
}

TEST_F(FullDisk, AnAppendOrABinaryWriteThatDoesNotFitLeavesTheOldFile) {
  const std::string oldText = std::string(100000, 't') + "\r\n";
  const std::string oldBytes(100000, 'b');
  const std::string v(32768, 'n');
  const std::string w(131072, 'N');
  Put(disk_ + "/text.txt", oldText);
  Put(disk_ + "/daten.bin", oldBytes);
  Fill();
  harness_.SetAnswers({"Ignorieren", "Ignorieren", "Ignorieren", "Ignorieren"});
  std::vector<std::string> lines = BigTexts();
  for (const std::string& line : {
           WriteFile({" voll/text.txt", kText + "[v]", "A"}),             // appended
           WriteFile({" voll/daten.bin", kText + "[v]", "P"}),            // after the end
           WriteFile({" voll/daten.bin", kText + "[w]", "P", "O1"}),      // over the whole file
           WriteFile({" voll/daten.bin", kText + "[v]", "P", "O99990"}),  // across the end
           End(),
       }) {
    lines.push_back(line);
  }
  const ScriptRun run = harness_.RunLines(lines);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dialogs.size(), 4u) << run.err;
  for (const DialogEntry& box : run.dialogs) {
    EXPECT_NE(box.text.find("Fehlschlag beim Schreiben in Datei"), std::string::npos);
  }
  EXPECT_TRUE(ReadFileBytes(disk_ + "/text.txt") == oldText);
  EXPECT_TRUE(ReadFileBytes(disk_ + "/daten.bin") == oldBytes);
  EXPECT_TRUE(Temporaries(disk_).empty());

  // With room again the same writes go through whole.
  fs::remove(disk_ + "/fueller");
  lines = BigTexts();
  lines.push_back(WriteFile({" voll/text.txt", kText + "[v]", "A"}));
  lines.push_back(WriteFile({" voll/daten.bin", kText + "[w]", "P", "O1"}));
  lines.push_back(End());
  const ScriptRun again = harness_.RunLines(lines);
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_TRUE(ReadFileBytes(disk_ + "/text.txt") == oldText + v + "\r\n");
  EXPECT_TRUE(ReadFileBytes(disk_ + "/daten.bin") == w);
}

}  // namespace
}  // namespace qz::test::side_by_side
