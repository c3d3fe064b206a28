// The copy command and the file operation command in real runs: the check label
// reads KOPIEREN.QUELLDATEI and ZIELDATEI and rejects a file with
// KOPIEREN.ABLEHNEN; a second copy is ended by KOPIEREN.ABBRECHEN; command 16
// renames, sets an attribute and deletes; SHELLDELETE sends a file to the trash
// after the question.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

const std::string kTarget = "\xC2\xAE";  // "®"
const std::string kCheckLabel =
    "KopierteDateiPr\xC3\xBC"
    "fen";

std::string Command(const char* number, std::initializer_list<std::string> options) {
  std::string line = Line(number);
  for (const std::string& option : options) line += "\t" + option;
  return line;
}

class CopyRun : public ::testing::Test {
 protected:
  CopyRun() {
    Write("quelle/a.txt", "A");
    Write("quelle/b.txt", "B");
    Write("quelle/c.txt", "C");
    harness_.SetEnvironment("XDG_DATA_HOME", harness_.Folder() + "daten");
    harness_.SetEnvironment("HOME", harness_.Folder() + "heim");
    fs::create_directories(harness_.Folder() + "heim");
  }
  void Write(const std::string& relative, const std::string& bytes) {
    const fs::path path = harness_.Folder() + relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  bool Exists(const std::string& relative) { return fs::exists(harness_.Folder() + relative); }

  ScriptHarness harness_;
};

TEST_F(CopyRun, TheCheckLabelSeesEachFileAndRejectsOrAborts) {
  const ScriptRun run = harness_.RunLines({
      Command("12", {" quelle\\*.txt", kTarget + "ziel\\"}),
      Assign("ende", "1"),
      Command("12", {" quelle\\*.txt", kTarget + "zweit\\"}),
      ShowTraceAndEnd(),
      Label(kCheckLabel),
      Trace("[Qz.KOPIEREN.QUELLDATEI] > [Qz.KOPIEREN.ZIELDATEI]"),
      If("\"[Qz.KOPIEREN.QUELLDATEI]\" = \"quelle\\b.txt\""),
      Assign("KOPIEREN.ABLEHNEN", "1"),
      EndIf(),
      If("\"[ende]\" = \"1\""),
      Assign("KOPIEREN.ABBRECHEN", "1"),
      EndIf(),
      Return(),
  });
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].text,
            "quelle\\a.txt > ziel\\a.txt;quelle\\b.txt > ziel\\b.txt;"
            "quelle\\c.txt > ziel\\c.txt;quelle\\a.txt > zweit\\a.txt;");
  EXPECT_TRUE(Exists("ziel/a.txt"));
  EXPECT_FALSE(Exists("ziel/b.txt"));
  EXPECT_TRUE(Exists("ziel/c.txt"));
  EXPECT_TRUE(fs::is_empty(harness_.Folder() + "zweit"));
}

TEST_F(CopyRun, FileOperationsRenameSetAttributesDeleteAndTrash) {
  const ScriptRun run = harness_.RunLines({
      Command("16", {" quelle\\a.txt", "Nneu.txt"}),
      Command("16", {" quelle\\neu.txt", "X"}),
      Command("16", {" quelle\\b.*", "L"}),
      Assign("Qz.SHELLDELETE", "quelle\\c.txt"),
  });
  // Flags 0 allow undo and leave the question on: the one box, answered Yes.
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Datei l\xC3\xB6schen");
  EXPECT_EQ(run.dialogs[0].text,
            "M\xC3\xB6"
            "chten Sie \"quelle\\c.txt\" wirklich in den Papierkorb verschieben?");
  EXPECT_TRUE(Exists("quelle/neu.txt"));
  const fs::perms mode = fs::status(harness_.Folder() + "quelle/neu.txt").permissions();
  EXPECT_EQ(mode & fs::perms::owner_write, fs::perms::none);  // X: read-only
  EXPECT_FALSE(Exists("quelle/a.txt"));
  EXPECT_FALSE(Exists("quelle/b.txt"));
  EXPECT_FALSE(Exists("quelle/c.txt"));
  EXPECT_TRUE(Exists("daten/Trash/files/c.txt"));
}

// A target folder that cannot be made (a file holds its place; for an ordinary
// user a folder without write access does the same) is reported once; going on,
// its files are not tried, so no file is blamed with "Datei nicht gefunden".
TEST_F(CopyRun, ATargetFolderThatCannotBeMadeIsReportedOnceAndItsFilesAreNotTried) {
  Write("sperre", "eine Datei");
  harness_.SetAnswers({"Ignorieren"});
  const ScriptRun run = harness_.RunLines({
      Command("12", {" quelle\\*.txt", kTarget + "sperre\\ziel\\"}),
      Command("12", {" quelle\\a.txt", kTarget + "ziel\\"}),
      ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Fehler beim Anlegen des Verzeichnisses");
  EXPECT_NE(run.dialogs[0].text.find("sperre\\ziel"), std::string::npos) << run.dialogs[0].text;
  EXPECT_EQ(run.dialogs[1].title, "Beenden");
  EXPECT_TRUE(Exists("ziel/a.txt"));
}

}  // namespace
}  // namespace qz::test
