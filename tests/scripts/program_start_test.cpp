// Starting the real program: the exit code a script sets, the command line and
// its options (and the paths that are none), the start-up failures, AUTORUN.QZ4, and stand-alone
// programs made by appending a script and its trailer to a copy of the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

constexpr const char* kEntryTitle = "Quazor 4.0-Laufzeitumgebung";

std::string SetExitCode(int code) {
  return Fields({"22", "0", "", " " + std::to_string(code), "=SYSTEM.EXITCODE"});
}

// A script in the stored line form that sets the exit code.
std::vector<std::string> ExitScript(int code) { return {"^Test", "V81", SetExitCode(code)}; }

std::string Trailer(uint32_t position) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((position >> (8 * i)) & 0xFF);
  return bytes + "QZ4";
}

std::string ScriptText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text + "\r\n";  // the empty line ends the text part
}

class ProgramStart : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(harness_.Folder() + name, std::ios::binary) << bytes;
  }
  // A copy of the program with a script appended behind its trailer.
  std::string StandAlone(const std::string& name, const std::vector<std::string>& lines) {
    const std::string path = harness_.Folder() + name;
    std::filesystem::copy_file(QUAZOR_BINARY, path);
    const auto size = static_cast<uint32_t>(std::filesystem::file_size(path));
    std::ofstream(path, std::ios::binary | std::ios::app) << ScriptText(lines) + Trailer(size + 1);
    return path;
  }
  void ExpectOneBox(const ScriptRun& run, const std::string& title, const std::string& text) {
    ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
    EXPECT_EQ(run.dialogs[0].title, title);
    EXPECT_EQ(run.dialogs[0].text, text);
  }

  ScriptHarness harness_;
};

TEST_F(ProgramStart, TheProcessEndsWithTheExitCodeTheScriptSet) {
  harness_.WriteScript("t.QZ4", ExitScript(3));
  const ScriptRun run = harness_.Run({"t.QZ4"});
  EXPECT_EQ(run.exitCode, 3) << run.err;
  EXPECT_TRUE(run.dialogs.empty());
}

TEST_F(ProgramStart, OnlyTheLowEightBitsOfTheExitCodeReachTheProcess) {
  harness_.WriteScript("t.QZ4", ExitScript(259));
  EXPECT_EQ(harness_.Run({"t.QZ4"}).exitCode, 3);
}

TEST_F(ProgramStart, PlusPlusOnTheCommandLineEndsWithStatusZero) {
  harness_.WriteScript("t.QZ4", ExitScript(3));
  EXPECT_EQ(harness_.Run({"t.QZ4", "/++"}).exitCode, 0);
  EXPECT_EQ(harness_.Run({"t.QZ4", "a/++b"}).exitCode, 0);
}

TEST_F(ProgramStart, WithoutAScriptNamedTheProgramFailsWithABox) {
  const ScriptRun run = harness_.Run({});
  EXPECT_EQ(run.exitCode, 1);
  ExpectOneBox(run, kEntryTitle, "Aufruf nur mit Angabe eines Quazor-Skripts!");
  EXPECT_EQ(harness_.Run({"/Gstart"}).exitCode, 1);
}

TEST_F(ProgramStart, AQz3ScriptIsRefused) {
  harness_.WriteScript("alt.qz3", ExitScript(3));
  const ScriptRun run = harness_.Run({"alt.qz3"});
  EXPECT_EQ(run.exitCode, 1);
  ExpectOneBox(run, kEntryTitle,
               "Direktes Ausf\xC3\xBChren einer Qz3-Datei mit der Qz4-Laufzeitumgebung nicht "
               "m\xC3\xB6glich - bitte in Qz4 laden und als Qz4-Datei speichern!");
}

TEST_F(ProgramStart, AScriptThatCannotBeLoadedFails) {
  const ScriptRun missing = harness_.Run({"fehlt"});
  EXPECT_EQ(missing.exitCode, 1);
  ASSERT_EQ(missing.dialogs.size(), 1u);
  EXPECT_EQ(missing.dialogs[0].title, "Ladefehler");
  EXPECT_NE(missing.dialogs[0].text.find("fehlt.QZ4"), std::string::npos);

  harness_.WriteScript("kaputt.QZ4", {"22\t0\t\t 3"});  // no "^" line: not a script file
  EXPECT_EQ(harness_.Run({"kaputt.QZ4"}).exitCode, 1);
}

// A script path that names no script file (a folder through "..", a folder
// that is not there on the way, a name with a blank) is named in the box as
// written, and the program fails at once.
TEST_F(ProgramStart, AScriptPathThatNamesNoScriptIsNamedAsWritten) {
  std::filesystem::create_directory(harness_.Folder() + "sub");
  const std::vector<std::string> paths = {"..", "./x/../sub/t", "mit blank"};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const ScriptRun run = harness_.Run({path});
    EXPECT_EQ(run.exitCode, 1);
    ExpectOneBox(run, "Ladefehler", "Skript\r\n" + path + ".QZ4\r\nnicht gefunden!");
  }
}

TEST_F(ProgramStart, AFileVersionTooHighShowsItsBoxAndFailsLikeEveryFailedLoad) {
  // Refused before its first line: the exit code it would set never counts.
  for (const char* version : {"5", "9"}) {
    SCOPED_TRACE(version);
    harness_.WriteScript("neu.QZ4", {"^Test", std::string("\xC2\xB0") + version, "V81",
                                     SetExitCode(0), SetExitCode(4)});
    const ScriptRun run = harness_.Run({"neu.QZ4"});
    EXPECT_EQ(run.exitCode, 1);
    ExpectOneBox(run, "Ung\xC3\xBCltige Dateiversion (zu hoch: " + std::string(version) + ")",
                 "Skript wird nicht geladen!");
  }
}

TEST_F(ProgramStart, ACommandLineTooLongToSplitFailsWithABox) {
  harness_.WriteScript("t.QZ4", ExitScript(3));
  const ScriptRun run = harness_.Run({"t", std::string(40000, 'x')});
  EXPECT_EQ(run.exitCode, 1);
  ExpectOneBox(run, kEntryTitle,
               "\xC3\x9C"
               "berlauf");
}

TEST_F(ProgramStart, AnUnknownOptionStaysInTheLineAndBecomesTheScriptName) {
  harness_.WriteScript("t.QZ4", ExitScript(3));
  const ScriptRun run = harness_.Run({"/X", "t"});
  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_NE(run.dialogs[0].text.find("/X.QZ4"), std::string::npos);
}

// A native path is the script's name (or an argument of the script), never
// options: a word with a further "/" after the letter behind its slash, or a word
// that names an existing file or folder (a script also without its extension).
// Options beside a path still count.
TEST_F(ProgramStart, PathsOnTheCommandLineAreNotTakenForOptions) {
  std::filesystem::create_directories(harness_.Folder() + "x/opt");
  const std::string end = Fields({"5", "0", "", "C"});
  harness_.WriteScript("x/opt/t.QZ4",
                       {"^Test", "V81", SetExitCode(3), end, Label("ziel"), SetExitCode(7)});
  harness_.WriteScript("x/vorlage.QZ4", ExitScript(4));
  harness_.WriteScript("t.QZ4", ExitScript(5));
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  };
  const Case cases[] = {
      {{"x/opt/t.QZ4"}, 3},
      {{"x/opt/t"}, 3},
      {{"x/vorlage.QZ4"}, 4},
      {{"x/vorlage"}, 4},
      {{"t", "/var/tmp/daten.txt"}, 5},
      {{"/Gziel", "x/opt/t"}, 7},
      {{"x/opt/t", "/Gziel"}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const ScriptRun run = harness_.Run(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_TRUE(run.dialogs.empty());
  }
  if (!std::filesystem::is_directory("/var/tmp")) return;
  ScriptHarness elsewhere("/var/tmp");  // where "/v" would be the version option
  elsewhere.WriteScript("t.QZ4", ExitScript(6));
  for (const std::string& name : {elsewhere.Folder() + "t.QZ4", elsewhere.Folder() + "t"}) {
    SCOPED_TRACE(name);
    const ScriptRun run = elsewhere.Run({name});
    EXPECT_EQ(run.exitCode, 6) << run.err;
    EXPECT_TRUE(run.dialogs.empty());
  }
}

TEST_F(ProgramStart, VersionShowsItsBoxAndEndsWithoutLoadingAnything) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"/V"}, std::vector<std::string>{"fehlt", "/Gx", "/v"}}) {
    const ScriptRun run = harness_.Run(args);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.dialogs.size(), 1u);
    EXPECT_EQ(run.dialogs[0].title, "");
    EXPECT_EQ(run.dialogs[0].text.rfind("Quazor 4.0 V4.0.5.1, Version vom ", 0), 0u)
        << run.dialogs[0].text;
    EXPECT_EQ(run.dialogs[0].buttons, "OK");
  }
}

TEST_F(ProgramStart, TheScriptNameMayComeWithoutExtensionInQuotesOrAsExe) {
  harness_.WriteScript("t.QZ4", ExitScript(3));
  harness_.WriteScript("mein skript.QZ4", ExitScript(4));
  harness_.WriteScript("prog.exe", ExitScript(5));
  EXPECT_EQ(harness_.Run({"t"}).exitCode, 3);
  EXPECT_EQ(harness_.Run({"mein skript.QZ4", "a", "b"}).exitCode, 4);
  EXPECT_EQ(harness_.Run({"mein skript"}).exitCode, 4);
  EXPECT_EQ(harness_.Run({"prog.exe"}).exitCode, 5);
  EXPECT_EQ(harness_.Run({"/m", "t"}).exitCode, 3);
}

TEST_F(ProgramStart, AStartLabelSkipsTheLinesBeforeIt) {
  harness_.WriteScript("t.QZ4", {"^Test", "V81", SetExitCode(5), Label("ziel"),
                                 Fields({"22", "0", "", " 1", "=x"})});
  EXPECT_EQ(harness_.Run({"t"}).exitCode, 5);
  EXPECT_EQ(harness_.Run({"/Gziel", "t"}).exitCode, 0);
  EXPECT_EQ(harness_.Run({"/GZI*", "t"}).exitCode, 0);
}

// Started nowhere, the script would end as if it had run: the label is named.
TEST_F(ProgramStart, AMissingStartLabelIsNamedAndNothingRuns) {
  harness_.WriteScript("t.QZ4", {"^Test", "V81", Label("ziel"), SetExitCode(5)});
  EXPECT_EQ(harness_.Run({"/Gziel", "t"}).exitCode, 5);
  const ScriptRun run = harness_.Run({"/Gnirgends", "t"});
  EXPECT_EQ(run.exitCode, 1);
  ExpectOneBox(run, "Ung\xC3\xBCltiges Sprungziel!", "nirgends\r\nMarke nicht gefunden!");
}

TEST_F(ProgramStart, AStartPositionSkipsWhatComesBeforeTheScript) {
  Write("t.QZ4", "0123456789" + ScriptText(ExitScript(3)));
  EXPECT_EQ(harness_.Run({"/O11", "t"}).exitCode, 3);
  EXPECT_EQ(harness_.Run({"t"}).exitCode, 1);  // the junk comes before the "^" line
}

TEST_F(ProgramStart, AutorunRunsWhenNoScriptIsNamed) {
  harness_.WriteScript("AUTORUN.QZ4", ExitScript(6));
  EXPECT_EQ(harness_.Run({}).exitCode, 6);
  EXPECT_EQ(harness_.Run({"\\irgendwas"}).exitCode, 6);
}

TEST_F(ProgramStart, MissingComponentsAreNamedBeforeTheRun) {
  harness_.WriteScript("t.QZ4", {"^Test", "V81", Fields({"57", "0", ""}), SetExitCode(3)});
  // OK to run without the plug-in, then OK to go on past its line.
  harness_.SetAnswers({"OK", "OK"});
  const ScriptRun run = harness_.Run({"t"});
  EXPECT_EQ(run.exitCode, 3);
  ASSERT_EQ(run.dialogs.size(), 2u);
  EXPECT_EQ(run.dialogs[0].title, "Fehlende Komponenten");
  EXPECT_EQ(run.dialogs[1].title, "Ung\xC3\xBCltige Anweisung");

  harness_.SetAnswers({"Abbrechen"});
  EXPECT_EQ(harness_.Run({"t"}).exitCode, 0);
}

TEST_F(ProgramStart, AStandAloneProgramRunsItsAppendedScriptWhateverTheCommandLineSays) {
  const std::string program = StandAlone("prog", ExitScript(3));
  harness_.WriteScript("t.QZ4", ExitScript(4));
  EXPECT_EQ(harness_.Run({}, program).exitCode, 3);
  const ScriptRun run = harness_.Run({"t", "/Gx", "a b"}, program);
  EXPECT_EQ(run.exitCode, 3) << run.err;
  EXPECT_TRUE(run.dialogs.empty());
}

TEST_F(ProgramStart, AStandAloneProgramWithoutScriptLinesFails) {
  const std::string program = StandAlone("prog", {"^Test", "V81"});
  EXPECT_EQ(harness_.Run({}, program).exitCode, 1);
}

TEST_F(ProgramStart, ACompanionScrFileIsTheOnlyCarrierLookedAt) {
  const std::string program = StandAlone("prog", ExitScript(3));
  Write("prog.SCR", ScriptText(ExitScript(5)) + Trailer(1));
  EXPECT_EQ(harness_.Run({}, program).exitCode, 5);

  // A companion without a trailer: the command line names the script.
  Write("prog.SCR", "kein Skript");
  harness_.WriteScript("t.QZ4", ExitScript(4));
  EXPECT_EQ(harness_.Run({"t"}, program).exitCode, 4);
}

// The companion is found in any case, among the entries the start lists of the
// program's folder; a companion in another case that has no trailer still stops
// the look at the program file.
TEST_F(ProgramStart, ACompanionScrFileIsFoundInAnyCase) {
  const std::string program = StandAlone("prog", ExitScript(3));
  harness_.WriteScript("t.QZ4", ExitScript(4));
  Write("PROG.scr", ScriptText(ExitScript(5)) + Trailer(1));
  EXPECT_EQ(harness_.Run({"t"}, program).exitCode, 5);
  Write("PROG.scr", "kein Skript");
  EXPECT_EQ(harness_.Run({"t"}, program).exitCode, 4);
}

}  // namespace
}  // namespace qz::test
