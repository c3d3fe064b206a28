// The file operation command (16) and the shell file operation on real trees:
// deleting with and without the question, into the trash (a private
// XDG_DATA_HOME), renaming one match and refusing several or a taken name, the
// attribute options in their order, and the error reports.
#include "system/file_ops/file_op_cmd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/script/command_numbers.h"
#include "model/script/script_context.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "platform/fault.h"
#include "platform/files/file_attributes.h"
#include "support/run_fixture.h"
#include "system/file_ops/shell_file_operation.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

std::string ReadOpFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class FileOperations : public RunFixture {
 protected:
  FileOperations() {
    // The home trash serves files on the home folder's file system, so the home
    // moves into the tree as well.
    Set("XDG_DATA_HOME", tree_.MakeDir("daten"));
    Set("HOME", tree_.MakeDir("heim"));
    tree_.Write("f/a.txt", "A");
    tree_.Write("f/b.txt", "B");
    tree_.Write("f/c.log", "C");
    tree_.Write("f/.versteckt.txt", "V");
    tree_.Write("f/voll.txt/innen", "I");  // a folder that holds a file
    Answer({});
  }
  ~FileOperations() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

  void Set(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name.c_str(), value.c_str(), 1);
  }

  // Runs command 16 on a path with options in their order; the boxes shown.
  Texts Op(const std::string& path, std::initializer_list<std::string> options) {
    Answer(answers_);
    clScriptLine line;
    line.Command = kFileOperationCommand;
    line.SetOption(" ", path);
    for (const std::string& option : options) {
      line.SetOption(option.substr(0, 1), option.substr(1), true);
    }
    FileOpCmd(line);
    Texts texts;
    for (const DialogEntry& box : Dialogs()) texts.push_back(box.title + ": " + box.text);
    return texts;
  }

  std::string P(const std::string& relative) const { return tree_.Path(relative); }
  bool Exists(const std::string& relative) const { return fs::exists(P(relative)); }
  std::string Trashed(const std::string& name) const { return P("daten/Trash/files/" + name); }

  std::vector<std::string> answers_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(FileOperations, DeletesAfterOneQuestionAndNeverTouchesDotNames) {
  answers_ = {"Nein"};
  EXPECT_EQ(Op(P("f/*.txt"), {"L", "Q"}),
            (Texts{"Löschen: " + P("f/*.txt") + "\r\nwirklich löschen?"}));
  EXPECT_TRUE(Exists("f/a.txt"));

  answers_ = {"Ja", "Ignorieren"};
  const Texts boxes = Op(P("f/*.txt"), {"L", "Q"});
  ASSERT_EQ(boxes.size(), 2u);  // the question, then the folder that holds a file
  EXPECT_TRUE(boxes[1].starts_with("Fehler bei Dateioperation: " + P("f/voll.txt"))) << boxes[1];
  EXPECT_FALSE(Exists("f/a.txt"));
  EXPECT_FALSE(Exists("f/b.txt"));
  EXPECT_TRUE(Exists("f/voll.txt/innen"));
  EXPECT_TRUE(Exists("f/.versteckt.txt"));
  EXPECT_TRUE(Exists("f/c.log"));
}

TEST_F(FileOperations, WithErrorsOffAFailingDeleteIsPassedOverSilently) {
  CurrentScript().ShowErrors = false;
  EXPECT_TRUE(Op(P("f/*"), {"L"}).empty());
  EXPECT_TRUE(Exists("f/voll.txt/innen"));
  EXPECT_FALSE(Exists("f/c.log"));
}

TEST_F(FileOperations, PSendsToTheTrashWithoutAQuestionOrAfterTheShellAsks) {
  EXPECT_TRUE(Op(P("f/a.txt"), {"L", "P"}).empty());
  EXPECT_FALSE(Exists("f/a.txt"));
  EXPECT_EQ(ReadOpFile(Trashed("a.txt")), "A");
  EXPECT_TRUE(fs::exists(P("daten/Trash/info/a.txt.trashinfo")));

  answers_ = {"Nein"};
  EXPECT_EQ(Op(P("f/b.txt"), {"L", "P", "Q"}),
            (Texts{"Datei löschen: Möchten Sie \"" + P("f/b.txt") +
                   "\" wirklich in den Papierkorb verschieben?"}));
  EXPECT_TRUE(Exists("f/b.txt"));
  answers_ = {"Ja"};
  EXPECT_EQ(Op(P("f/b.txt"), {"L", "P", "Q"}).size(), 1u);
  EXPECT_EQ(ReadOpFile(Trashed("b.txt")), "B");
}

TEST_F(FileOperations, RenamesOneMatchButNeverSeveralNorOntoATakenName) {
  SetFileAttributes(P("f/a.txt"), fileattr::kReadOnly);
  EXPECT_TRUE(Op(P("f/a.*"), {"Nneu.txt"}).empty());
  EXPECT_EQ(ReadOpFile(P("f/neu.txt")), "A");
  EXPECT_EQ(GetFileAttributes(P("f/neu.txt")), fileattr::kNormal);  // read-only was reset

  answers_ = {"Ignorieren"};
  EXPECT_EQ(Op(P("f/*.txt"), {"Nx.txt"}),
            (Texts{"Fehler bei Dateioperation: Es können nicht mehrere Dateien den selben Namen "
                   "bekommen"}));
  EXPECT_FALSE(Exists("f/x.txt"));

  answers_ = {"Ignorieren"};
  const Texts taken = Op(P("f/b.txt"), {"Nneu.txt"});
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_TRUE(taken[0].starts_with("Fehler bei Dateioperation: " + P("f/b.txt") + " => neu.txt"))
      << taken[0];
  EXPECT_EQ(ReadOpFile(P("f/neu.txt")), "A");
  EXPECT_EQ(ReadOpFile(P("f/b.txt")), "B");

  EXPECT_TRUE(Op(P("f/b.txt"), {"NB.TXT"}).empty());  // only the case changes
  EXPECT_EQ(ReadOpFile(P("f/B.TXT")), "B");
  EXPECT_FALSE(Exists("f/b.txt"));

  EXPECT_TRUE(Op(P("f/c.log"), {"N" + P("woanders.log")}).empty());
  EXPECT_EQ(ReadOpFile(P("woanders.log")), "C");
}

TEST_F(FileOperations, AttributeOptionsCountInTheirOrder) {
  struct Case {
    std::initializer_list<std::string> options;
    int32_t before;
    int32_t after;
  };
  const Case cases[] = {
      {{"R+"}, 0, fileattr::kReadOnly},
      {{"R"}, fileattr::kReadOnly, 0},
      {{"X"}, 0, fileattr::kReadOnly},
      {{"R", "X"}, fileattr::kReadOnly, fileattr::kReadOnly},  // X takes R's clearing back
      {{"X", "R"}, 0, 0},                                      // clearing comes last
      {{"H+", "S+", "A+"}, 0, fileattr::kHidden | fileattr::kSystem | fileattr::kArchive},
      {{"Y", "Z", "W"}, 0, fileattr::kHidden | fileattr::kSystem | fileattr::kArchive},
      {{"S-", "A"},
       fileattr::kSystem | fileattr::kArchive | fileattr::kReadOnly,
       fileattr::kReadOnly},
  };
  for (const Case& c : cases) {
    SetFileAttributes(P("f/c.log"), c.before);
    EXPECT_TRUE(Op(P("f/c.log"), c.options).empty());
    EXPECT_EQ(GetFileAttributes(P("f/c.log")), c.after) << c.options.size() << " " << c.before;
  }
}

TEST_F(FileOperations, APathEndingInASeparatorIsNoFileName) {
  answers_ = {"Ignorieren"};
  EXPECT_EQ(Op(P("f") + "\\", {"L"}),
            (Texts{"Fehler bei Dateioperation: Ungültiger Dateiname:\r\n" + P("f") + "\\"}));
  EXPECT_TRUE(Op(P("f/fehlt.*"), {"L"}).empty());  // matching nothing does nothing
}

TEST_F(FileOperations, TheShellOperationCopiesMovesAndAsksBeforeReplacing) {
  tree_.Write("z/a.txt", "alt");
  answers_ = {"Nein"};
  Answer(answers_);
  EXPECT_EQ(ShellFileOperation(shellop::kCopy, P("f/*.txt"), P("z") + "/", 0), 0);
  EXPECT_EQ(ReadOpFile(P("z/a.txt")), "alt");  // not replaced
  EXPECT_EQ(ReadOpFile(P("z/b.txt")), "B");
  EXPECT_EQ(ReadOpFile(P("z/voll.txt/innen")), "I");

  Answer({"Abbrechen"});
  EXPECT_EQ(ShellFileOperation(shellop::kCopy, P("f/a.txt"), P("z"), 0), shellop::kAborted);
  EXPECT_EQ(ShellFileOperation(shellop::kCopy, P("f/a.txt"), P("z"), shellop::kNoConfirmation), 0);
  EXPECT_EQ(ReadOpFile(P("z/a.txt")), "A");

  EXPECT_EQ(ShellFileOperation(shellop::kMove, P("f/voll.txt"), P("weg"), 0), 0);
  EXPECT_EQ(ReadOpFile(P("weg/innen")), "I");
  EXPECT_EQ(ShellFileOperation(shellop::kCopy, P("weg"), P("weg/drin"), 0), err::kPathFileAccess);
  EXPECT_EQ(ShellFileOperation(shellop::kRename, P("f/a.txt"), P("f/b.txt"), 0), err::kFileExists);
  EXPECT_EQ(ReadOpFile(P("f/b.txt")), "B");
  EXPECT_EQ(ShellFileOperation(shellop::kDelete, P("weg"), "", shellop::kNoConfirmation), 0);
  EXPECT_FALSE(Exists("weg"));
  EXPECT_EQ(ShellFileOperation(shellop::kDelete, P("z") + "/", "",
                               shellop::kNoConfirmation | shellop::kAllowUndo),
            0);
  EXPECT_TRUE(fs::is_directory(Trashed("z")));
  EXPECT_EQ(ShellFileOperation(shellop::kDelete, P("fehlt"), "", 0), err::kFileNotFound);
}

}  // namespace
}  // namespace qz::test
