// Files written by many programs at once, by programs killed halfway and on a
// full disk: every line edit lands, a killed writer leaves no temporary file once
// the file is written again, and a write that does not fit leaves the old file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/xattr.h>

#include <QProcess>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

TEST_F(WritesSideBySide, LineInsertsOfTwentyProgramsAtOnceAllLand) {
  constexpr int kPrograms = 20;
  constexpr int kInserts = 50;
  Put(Path("ziel.txt"), "ende\r\n");
  std::vector<std::unique_ptr<QProcess>> programs;
  for (int program = 0; program < kPrograms; ++program) {
    const std::string name = "s" + std::to_string(program) + ".QZ4";
    harness_.WriteScript(
        name, {"^Test", "V81", Line("33", {"Zi", "S1", "E" + std::to_string(kInserts)}),
               WriteFile({" ziel.txt", kText + std::to_string(program) + "-[i]", "V", "Z1"}),
               Line("34"), End()});
    programs.push_back(harness_.StartOnDisplay({name}));
  }
  for (std::unique_ptr<QProcess>& program : programs) {
    const ScriptRun run = harness_.Finish(*program);
    EXPECT_EQ(run.exitCode, 0) << run.err;
  }
  const std::vector<std::string> lines = SplitLines(ReadFileBytes(Path("ziel.txt")));
  ASSERT_EQ(lines.size(), kPrograms * kInserts + 1u);
  EXPECT_EQ(lines.back(), "ende");
  const std::set<std::string> distinct(lines.begin(), lines.end());
  EXPECT_EQ(distinct.size(), lines.size());
  for (int program = 0; program < kPrograms; ++program) {
    for (int insert = 1; insert <= kInserts; ++insert) {
      EXPECT_TRUE(distinct.contains(std::to_string(program) + "-" + std::to_string(insert)));
    }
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
