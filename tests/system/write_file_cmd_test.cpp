// The file-write command on real files, bytes compared: every mode, the choice
// of the line by number and pattern, files without a last line break and with
// foreign line breaks, the temporary names, and the failures, each with the
// target checked afterwards.
#include "system/file_write/write_file_cmd.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/script/command_numbers.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "platform/fault.h"
#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "support/run_fixture.h"
#include "system/file_write/replacement_file.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

const std::string kThreeLines = "a\r\nb\r\nc\r\n";

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class WriteFileCommand : public RunFixture {
 protected:
  // Writes the text with the options to the file of the tree; the result in result_.
  void Write(const std::string& file, const std::string& text,
             const std::vector<std::string>& options) {
    clScriptLine line;
    line.Command = kWriteFileCommand;
    line.SetOption(" ", "\"" + ToScriptPath(tree_.Path(file)) + "\"", true);
    line.SetOption("\xAE", text, true);
    for (const std::string& option : options) {
      line.SetOption(option.substr(0, 1), option.substr(1), true);
    }
    result_ = WriteFileCmd(line);
  }
  // The file's content after writing to a file that held before.
  std::string Edit(const std::string& before, const std::string& text,
                   const std::vector<std::string>& options) {
    tree_.Write("ziel.txt", before);
    Write("ziel.txt", text, options);
    EXPECT_EQ(result_, 0) << ::testing::PrintToString(options);
    return FileText(tree_.Path("ziel.txt"));
  }
  // The names in the tree besides the dialog files.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(tree_.Path())) {
      const std::string name = entry.path().filename();
      if (!name.starts_with("dialog") && name != "answers.txt") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  int result_ = -1;
};

TEST_F(WriteFileCommand, EveryModeOnAThreeLineFile) {
  const struct {
    std::vector<std::string> options;
    std::string text;
    std::string want;
  } cases[] = {
      {{"V", "Z1"}, "X", "X\r\na\r\nb\r\nc\r\n"},
      {{"Z2"}, "X", "a\r\nX\r\nb\r\nc\r\n"},
      {{"H", "Z2"}, "X", "a\r\nb\r\nX\r\nc\r\n"},
      {{"R", "Z2"}, "X", "a\r\nX\r\nc\r\n"},
      {{"R", "Z2"}, "", "a\r\nc\r\n"},
      {{"R", "Z3"}, "", "a\r\nb\r\n"},
      {{"R", "Z1"}, "X\r\nY", "X\r\nY\r\nb\r\nc\r\n"},
      {{"V", "Z4"}, "X", kThreeLines + "X\r\n"},
      {{"H", "Z4"}, "X", kThreeLines + "X\r\n"},
      {{"R", "Z4"}, "X", kThreeLines + "X\r\n"},
      {{"R", "Z4"}, "", kThreeLines},
      {{"V"}, "X", kThreeLines},
      {{"V", "Tb"}, "X", "a\r\nX\r\nb\r\nc\r\n"},
      {{"R", "T*B*"}, "X", "a\r\nX\r\nc\r\n"},
      {{"R", "T*", "Z2"}, "X", "a\r\nX\r\nc\r\n"},
      {{"R", "Tz"}, "X", kThreeLines},
      {{"R", "Ta", "Z2"}, "X", kThreeLines},
      {{"V", "Z2", "N"}, "X", "a\r\nXb\r\nc\r\n"},
      {{"H", "Z2", "N"}, "X", "a\r\nb\r\nXc\r\n"},
      {{"V", "Z4", "N"}, "X", kThreeLines + "X"},
      {{"A"}, "X", kThreeLines + "X\r\n"},
      {{"A", "N"}, "X", kThreeLines + "X"},
      {{"P"}, "X", kThreeLines + "X"},
      {{"P", "O1"}, "X", "X\r\nb\r\nc\r\n"},
      {{"P", "O4"}, "XYZ", "a\r\nXYZc\r\n"},
      {{"P", "O10"}, "X", kThreeLines + "X"},
      {{"P", "O11"}, "X", kThreeLines + std::string("\0X", 2)},
      {{"L"}, "X", "X\r\n"},
      {{"L", "N"}, "X", "X"},
      {{"A", "R", "Z1"}, "X", "X\r\nb\r\nc\r\n"},
      {{"R", "A", "Z1"}, "X", kThreeLines + "X\r\n"},
      {{"Z1", "Z3"}, "X", "a\r\nb\r\nX\r\nc\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Edit(kThreeLines, c.text, c.options), c.want)
        << ::testing::PrintToString(c.options) << " " << c.text;
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"ziel.txt"}));
}

TEST_F(WriteFileCommand, ForeignLineBreaksAndAMissingLastBreak) {
  const struct {
    std::string before;
    std::vector<std::string> options;
    std::string want;
  } cases[] = {
      {"a\r\nb", {"R", "Z1"}, "X\r\nb"},
      {"a\r\nb", {"R", "Z2"}, "a\r\nX"},
      {"a\r\nb", {"H", "Z2"}, "a\r\nb\r\nX"},
      {"a\r\nb", {"V", "Z3"}, "a\r\nb\r\nX\r\n"},
      {"a\nb\n", {"H", "Z1"}, "a\r\nX\r\nb\r\n"},
      {"a\rb\r", {"R", "Z2"}, "a\r\nX\r\n"},
      {std::string("a\0b\nc", 5), {"V", "Z2"}, std::string("a\0b\r\nX\r\nc", 9)},
      {"", {"V", "Z1"}, "X\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Edit(c.before, "X", c.options), c.want) << ::testing::PrintToString(c.options);
  }
}

TEST_F(WriteFileCommand, AMissingFileIsCreatedInEveryMode) {
  for (const std::string mode : {"V", "H", "R", "A", "P"}) {
    fs::remove(tree_.Path("neu.txt"));
    Write("neu.txt", "X", {mode, "Z3", "O5"});
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(FileText(tree_.Path("neu.txt")), "X\r\n") << mode;
  }
  Write("fehlt/neu.txt", "X", {"L"});
  EXPECT_EQ(result_, err::kPathNotFound);
}

// A name the disk spells in another case (the file's, its folder's) reaches the
// file that is there, in every mode; only a file that is nowhere is made.
TEST_F(WriteFileCommand, ANameSpelledInAnotherCaseWritesTheFileThatIsThere) {
  const struct {
    const char* mode;
    const char* after;
  } cases[] = {
      {"A", "a\r\nb\r\nc\r\nX\r\n"},
      {"V", "X\r\na\r\nb\r\nc\r\n"},
      {"L", "X\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    tree_.Write("Unter/Ziel.txt", kThreeLines);
    Write("UNTER/ziel.TXT", "X", {c.mode, "Z1"});
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(FileText(tree_.Path("Unter/Ziel.txt")), c.after);
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(tree_.Path("Unter")), {}),
              std::vector<fs::path>{tree_.Path("Unter/Ziel.txt")});
  }
  Write("UNTER/neu.txt", "X", {"A"});
  EXPECT_EQ(result_, 0);
  EXPECT_EQ(FileText(tree_.Path("Unter/neu.txt")), "X\r\n");
}

TEST_F(WriteFileCommand, ALineNumberBeyondTheEndIsReportedAndChangesNothing) {
  qz::Run().gRunning = true;
  Answer({"Ignorieren"});
  EXPECT_EQ(Edit(kThreeLines, "X", {"V", "Z5"}), kThreeLines);
  const std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("Zeilennummer zu hoch"), std::string::npos);
  EXPECT_NE(boxes[0].title.find("Datei schreiben"), std::string::npos);
}

TEST_F(WriteFileCommand, TemporaryNamesBesideTheTarget) {
  EXPECT_EQ(TemporaryName("/d/daten", 0), "/d/daten.TMP");
  EXPECT_EQ(TemporaryName("/d/brief.c", 0), "/d/brief.TMP");
  EXPECT_EQ(TemporaryName("/d.x/daten", 1), "/d.x/daten.T01");
  EXPECT_EQ(TemporaryName("brief.alt.txt", 99), "brief.alt.T99");
}

TEST_F(WriteFileCommand, TakenTemporaryNamesAreNeverTouched) {
  tree_.Write("daten.TMP", "fremd");
  EXPECT_EQ(Edit("a\r\n", "X", {"V", "Z1"}), "X\r\na\r\n");
  EXPECT_EQ(FileText(tree_.Path("daten.TMP")), "fremd");

  tree_.Write("ziel.TMP", "fremd");
  for (int number = 1; number <= 99; ++number) {
    tree_.Write("ziel.T" + std::string(number < 10 ? "0" : "") + std::to_string(number), "fremd");
  }
  tree_.Write("ziel.txt", kThreeLines);
  Write("ziel.txt", "X", {"V", "Z1"});
  EXPECT_EQ(result_, err::kFileExists);
  EXPECT_EQ(FileText(tree_.Path("ziel.txt")), kThreeLines);
  EXPECT_EQ(FileText(tree_.Path("ziel.TMP")), "fremd");
  EXPECT_EQ(FileText(tree_.Path("ziel.T99")), "fremd");
}

TEST_F(WriteFileCommand, AReadOnlyFileIsNotWrittenInAnyMode) {
  for (const std::string mode : {"L", "A", "P", "V", "R"}) {
    const std::string path = tree_.Write("fest.txt", kThreeLines);
    chmod(path.c_str(), 0444);
    Write("fest.txt", "X", {mode, "Z1"});
    EXPECT_EQ(result_, err::kPathFileAccess) << mode;
    EXPECT_EQ(FileText(path), kThreeLines) << mode;
    chmod(path.c_str(), 0644);
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"fest.txt"}));
}

// The file-size limit makes every write past 64 KiB fail, as a full disk would.
class WriteLimit {
 public:
  explicit WriteLimit(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~WriteLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, SIG_DFL);
  }

 private:
  rlimit old_;
};

TEST_F(WriteFileCommand, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  std::string big;
  for (int i = 0; i < 20000; ++i) big += "Zeile " + std::to_string(i) + "\r\n";
  const std::string path = tree_.Write("gross.txt", big);
  for (const std::string mode : {"V", "R", "L"}) {
    {
      WriteLimit limit(64 * 1024);
      Write("gross.txt", big, {mode, "Z2"});
    }
    EXPECT_NE(result_, 0) << mode;
    EXPECT_EQ(FileText(path), big) << mode;
    EXPECT_EQ(Names(), (std::vector<std::string>{"gross.txt"})) << mode;
  }
}

TEST_F(WriteFileCommand, AFolderAsTargetFailsAndLeavesNothing) {
  tree_.MakeDir("ordner");
  Write("ordner", "X", {"V", "Z1"});
  EXPECT_NE(result_, 0);
  EXPECT_TRUE(fs::is_directory(tree_.Path("ordner")));
  EXPECT_EQ(Names(), (std::vector<std::string>{"ordner"}));
}

TEST_F(WriteFileCommand, AnEditOfAFileOfMoreThanAMillionLinesKeepsEveryLine) {
  std::string before;
  std::string want;
  for (int i = 1; i <= 1000001; ++i) {
    const std::string number = std::to_string(i);
    before += number + "\n";
    want += i == 2 ? "X\r\n" : number + (i <= 1000000 ? "\r\n" : "\n");
  }
  EXPECT_EQ(Edit(before, "X", {"R", "Z2"}), want);
}

TEST_F(WriteFileCommand, AnEditKeepsTheLinkTheModeAndTheStoredAttributes) {
  const std::string target = tree_.Write("echt.txt", kThreeLines);
  chmod(target.c_str(), 0640);
  // Where the file system keeps extended attributes and the test may give files
  // away, the stored attributes and the owner are checked too.
  SetFileAttributes(target, fileattr::kSystem);
  const int32_t stored = StoredAttributes(target);
  const bool giveAway = geteuid() == 0 && chown(target.c_str(), 4321, 4321) == 0;
  fs::create_symlink("echt.txt", tree_.Path("verweis.txt"));
  Write("verweis.txt", "X", {"R", "Z1"});
  EXPECT_EQ(result_, 0);
  EXPECT_TRUE(fs::is_symlink(tree_.Path("verweis.txt")));
  EXPECT_EQ(FileText(target), "X\r\nb\r\nc\r\n");
  struct stat info;
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(StoredAttributes(target), stored);
  if (giveAway) {
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4321u);
  }
}

}  // namespace
}  // namespace qz::test
