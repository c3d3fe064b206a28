// Message boxes, input boxes and folders in real runs: answers from the dialog
// answers file steer the script, a cancelled input box, and folders created and
// deleted on a temporary tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

std::string MsgBox(std::initializer_list<std::string> options) { return Line("3", options); }

class BoxesAndFolders : public ::testing::Test {
 protected:
  ScriptRun RunScript(const std::vector<std::string>& lines,
                      const std::vector<std::string>& answers) {
    harness_.SetAnswers(answers);
    return harness_.RunLines(lines);
  }
  std::string Path(const std::string& relative) { return harness_.Folder() + relative; }

  ScriptHarness harness_;
};

TEST_F(BoxesAndFolders, MessageBoxAnswersSteerTheScript) {
  const std::vector<std::string> script = {
      MsgBox({" Weiter?", "TFrage", "B4", "M32"}),
      If("[ANTWORT]=6"),
      ExitCode("10"),
      Else(),
      ExitCode("20"),
      EndIf(),
      End(),
  };
  EXPECT_EQ(RunScript(script, {"Ja"}).exitCode, 10);
  const ScriptRun no = RunScript(script, {"Nein"});
  EXPECT_EQ(no.exitCode, 20) << no.err;
  ASSERT_EQ(no.dialogs.size(), 1u);
  EXPECT_EQ(no.dialogs[0].title, "Frage");
  EXPECT_EQ(no.dialogs[0].buttons, "Ja|Nein");
}

TEST_F(BoxesAndFolders, CancelEndsTheProgramUnlessTheBoxLetsItThrough) {
  const ScriptRun ends =
      RunScript({ExitCode("3"), MsgBox({" ?", "B1"}), ExitCode("4"), End()}, {"Abbrechen"});
  EXPECT_EQ(ends.exitCode, 3) << ends.err;
  const ScriptRun goesOn = RunScript(
      {MsgBox({" ?", "B9"}), If("[ANTWORT]=2"), ExitCode("4"), EndIf(), End()}, {"Abbrechen"});
  EXPECT_EQ(goesOn.exitCode, 4) << goesOn.err;
}

TEST_F(BoxesAndFolders, AnInputBoxHandsItsAnswerOnAndACancelEndsOrEmptiesIt) {
  const auto script = [](const std::string& cancelOption) {
    std::vector<std::string> lines = {ExitCode("1"), Line("10", {" Ihr Name?", "=n", cancelOption}),
                                      MsgBox({" Name: [n]."}), End()};
    return lines;
  };
  const ScriptRun typed = RunScript(script("N"), {"Anna", "OK"});
  ASSERT_EQ(typed.dialogs.size(), 2u) << typed.err;
  EXPECT_EQ(typed.dialogs[0].kind, "InputBox");
  EXPECT_EQ(typed.dialogs[0].title, "Eingabe");
  EXPECT_EQ(typed.dialogs[1].text, "Name: Anna.");

  const ScriptRun emptied = RunScript(script("N"), {"<Abbrechen>", "OK"});
  ASSERT_EQ(emptied.dialogs.size(), 2u) << emptied.err;
  EXPECT_EQ(emptied.dialogs[1].text, "Name: .");

  const ScriptRun ended = RunScript(script("U"), {"<Abbrechen>"});
  EXPECT_EQ(ended.exitCode, 1) << ended.err;
  EXPECT_EQ(ended.dialogs.size(), 1u);
}

TEST_F(BoxesAndFolders, FoldersAreCreatedAndDeletedOnATemporaryTree) {
  const ScriptRun run = RunScript(
      {
          Line("11", {" baum\\eins\\zwei\\", "A"}),
          Line("11", {" baum\\andere\\", "A"}),
          Line("11", {" baum\\eins", "C"}),
          Line("11", {" baum\\andere", "L"}),
          Line("11", {" weg\\a\\b", "A"}),
          Line("11", {" weg", "I"}),
          End(),
      },
      {});
  EXPECT_TRUE(run.dialogs.empty()) << run.err;
  EXPECT_TRUE(fs::is_directory(Path("baum/eins")));
  EXPECT_TRUE(fs::is_empty(Path("baum/eins")));
  EXPECT_FALSE(fs::exists(Path("baum/andere")));
  EXPECT_FALSE(fs::exists(Path("weg")));
}

TEST_F(BoxesAndFolders, AFailedFolderActionIsReportedAndTheHomeFolderIsRefused) {
  fs::create_directories(Path("benutzer/daten"));
  const std::string previousHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", Path("benutzer").c_str(), 1);
  const ScriptRun run = RunScript(
      {
          Line("11", {" " + Path("benutzer"), "I"}),
          Line("11", {" " + Path("benutzer"), "L"}),
          End(),
      },
      {"Ignorieren", "Ignorieren"});
  setenv("HOME", previousHome.c_str(), 1);
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Fehler");
  EXPECT_EQ(run.dialogs[0].text.rfind(
                "Löschen samt Inhalt des Verzeichnisses\r\n" + Path("benutzer") + "\r\n", 0),
            0u)
      << run.dialogs[0].text;
  EXPECT_EQ(run.dialogs[1].text.rfind(
                "Löschen (wenn leer) des Verzeichnisses\r\n" + Path("benutzer") + "\r\n", 0),
            0u)
      << run.dialogs[1].text;
  EXPECT_TRUE(fs::is_directory(Path("benutzer/daten")));
}

}  // namespace
}  // namespace qz::test
