// The file-write and file-read commands in a real run: a script builds a file
// line by line, edits it, walks it with next-line reads until DATEI.ENDE, and
// meets the error report of a file that is missing. Beside them the whole-file
// readers of the DATEI category on pipes and devices, line counts that match the
// line reads, byte positions beyond 2 GiB, and what the write command refuses or
// writes in place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

const std::string kText = "\xC2\xAE";  // the file-write command's text option

std::string WriteFile(std::initializer_list<std::string> options) { return Line("8", options); }
std::string ReadFile(std::initializer_list<std::string> options) { return Line("47", options); }

TEST(FileCommandsRun, AScriptWritesEditsAndWalksAFile) {
  ScriptHarness harness;
  harness.SetAnswers({"Ignorieren"});
  const ScriptRun run = harness.RunLines({
      WriteFile({" liste.txt", kText + "eins", "L"}),
      WriteFile({" liste.txt", kText + "zwei", "A"}),
      WriteFile({" liste.txt", kText + "drei", "A"}),
      WriteFile({" liste.txt", kText + "neu", "V", "Z2"}),
      ReadFile({" liste.txt", "=z", "Z1"}),
      Trace("[z]"),
      Line("33", {" [Qz.DATEI.ENDE]=0"}),
      ReadFile({" liste.txt", "=z", "N"}),
      Trace("[z]"),
      Line("34"),
      Trace("[Qz.DATEI.ENDE]"),
      ReadFile({" fehlt.txt", "=z", "Z1"}),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(harness.ReadFile("liste.txt"), "eins\r\nneu\r\nzwei\r\ndrei\r\n");
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Fehler");
  EXPECT_NE(run.dialogs[0].text.find("Fehlschlag beim Lesen aus Datei"), std::string::npos);
  EXPECT_NE(run.dialogs[0].text.find("fehlt.txt"), std::string::npos);
  EXPECT_EQ(run.dialogs[1].text, "eins;neu;zwei;drei;-1;");
}

const std::string kFileLines =
    "DATEI.ZEILENANZAHL"
    " ";

// A file of the harness's folder with exactly these bytes.
void Put(const ScriptHarness& harness, const std::string& name, const std::string& bytes) {
  std::ofstream(harness.Folder() + name, std::ios::binary) << bytes;
}

// Reading a named pipe or a device whole would wait for a writer or never end:
// such entries read as a missing file does, and the run goes on.
TEST(FileCommandsRun, WholeFileReadersGiveNothingForPipesAndDevices) {
  ScriptHarness harness;
  ASSERT_EQ(mkfifo((harness.Folder() + "rohr").c_str(), 0600), 0);
  const ScriptRun run = harness.RunLines({
      Trace("[Qz.DATEI.INHALT rohr]"),
      Trace("[Qz." + kFileLines + "rohr]"),
      Trace("[Qz." + kFileLines + "/dev/zero]"),
      Trace("[Qz.DATEI.INHALT /dev/zero]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ShownTrace(run), "DATEI.INHALT;0;0;DATEI.INHALT;");
}

// DATEI.ZEILENANZAHL counts the lines that command 47 reads, whatever ends
// them, so a loop from 1 to the count reads every line and nothing more.
TEST(FileCommandsRun, TheLineCountMatchesTheLinesTheReadCommandFinds) {
  const struct {
    const char* bytes;
    const char* count;
    const char* last;  // the line at the count
  } cases[] = {
      {"a\nb\nc\n", "3", "c"}, {"a\nb\nc", "3", "c"},      {"a\r\nb\r\nc\r\n", "3", "c"},
      {"a\rb\r", "2", "b"},    {"a\r\nb\nc\rd", "4", "d"}, {"\n\nx", "3", "x"},
      {"", "0", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
    ScriptHarness harness;
    Put(harness, "text.txt", c.bytes);
    const ScriptRun run = harness.RunLines({
        Assign("n", "[Qz." + kFileLines + "text.txt]"),
        Trace("[n]"),
        ReadFile({" text.txt", "=z", "Z[n]"}),
        Trace("[z]"),
        Calculate("m", "[n] + 1"),
        ReadFile({" text.txt", "=z", "Z[m]"}),
        Trace("[z]"),
        ShowTraceAndEnd(),
    });
    EXPECT_EQ(ShownTrace(run), std::string(c.count) + ";" + c.last + ";;") << run.err;
  }
}

// A sparse file of 3 GiB: the write command puts bytes at 2,200,000,001 and the
// read command reads them back; a read past the end is the classic report.
TEST(FileCommandsRun, BytePositionsBeyondTwoGibibytesAreWrittenAndRead) {
  ScriptHarness harness;
  const std::string path = harness.Folder() + "gross.bin";
  constexpr int64_t kSize = int64_t{3} << 30;
  {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, kSize), 0);
    close(fd);
  }
  harness.SetAnswers({"Ignorieren"});
  const ScriptRun run = harness.RunLines({
      WriteFile({" gross.bin", kText + "AB", "P", "O2200000001"}),
      ReadFile({" gross.bin", "=z", "O2200000001", "L2"}),
      Trace("<[z]>"),
      ReadFile({" gross.bin", "=z", "O3221225472", "L5"}),
      Trace("[Qz.DATEI.ENDE]"),
      ReadFile({" gross.bin", "=z", "O3221225474", "L1"}),
      Trace("<[z]>"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(std::filesystem::file_size(path), static_cast<uintmax_t>(kSize));
  char written[2] = {};
  const int fd = open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(pread(fd, written, 2, 2200000000), 2);
  close(fd);
  EXPECT_EQ(std::string(written, 2), "AB");
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Fehler");
  EXPECT_NE(run.dialogs[0].text.find("Fehlschlag beim Lesen aus Datei"), std::string::npos);
  EXPECT_NE(run.dialogs[0].text.find("Einlesen hinter Dateiende"), std::string::npos)
      << run.dialogs[0].text;
  EXPECT_EQ(run.dialogs[1].text, "<AB>;-1;<>;");
}

// Only a regular file is written: a pipe stays a pipe, in every mode.
TEST(FileCommandsRun, APipeIsNeverReplacedByAFile) {
  ScriptHarness harness;
  const std::string pipe = harness.Folder() + "rohr";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  harness.SetAnswers({"Ignorieren", "Ignorieren", "Ignorieren", "Ignorieren"});
  const ScriptRun run = harness.RunLines({
      WriteFile({" rohr", kText + "X", "V", "Z1"}),
      WriteFile({" rohr", kText + "X", "L"}),
      WriteFile({" rohr", kText + "X", "A"}),
      WriteFile({" rohr", kText + "X", "P", "O1"}),
      ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 5u) << run.err;
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NE(run.dialogs[i].text.find("Fehlschlag beim Schreiben in Datei"), std::string::npos)
        << i;
  }
  struct stat info;
  ASSERT_EQ(lstat(pipe.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_FALSE(std::filesystem::exists(harness.Folder() + "rohr.TMP"));
}

// A writable file in a folder the user may not write: no temporary file can be
// made beside it, so the file is written in place. Root would write the folder
// anyway; it runs the program without the right to override permissions.
TEST(FileCommandsRun, AFileInAFolderTheUserMayNotWriteIsWrittenInPlace) {
  ScriptHarness harness;
  const std::string folder = harness.Folder() + "fest";
  std::filesystem::create_directory(folder);
  Put(harness, "fest/ziel.txt", "a\r\nb\r\nc\r\n");
  chmod(folder.c_str(), 0555);
  harness.WriteScript("t.QZ4", {
                                   "^Test",
                                   "V81",
                                   WriteFile({" fest/ziel.txt", kText + "X", "R", "Z2"}),
                                   WriteFile({" fest/ziel.txt", kText + "Y", "A"}),
                                   WriteFile({" fest/ziel.txt", kText + "Z", "P", "O1"}),
                                   ShowTraceAndEnd(),
                               });
  const ScriptRun run = geteuid() == 0
                            ? harness.Run({"--bounding-set", "-dac_override,-dac_read_search",
                                           QUAZOR_BINARY, "t.QZ4"},
                                          "setpriv")
                            : harness.Run({"t.QZ4"});
  chmod(folder.c_str(), 0755);
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(harness.ReadFile("fest/ziel.txt"), "Z\r\nX\r\nc\r\nY\r\n");
  // Nothing else was made there.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace qz::test
