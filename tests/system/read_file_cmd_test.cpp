// The file-read command on real files: every reading pattern, the walk with N to
// the end, the state it leaves for DATEI.ENDE and SUCHZEILE, line breaks of every
// kind, and the failures it returns.
#include "system/file_read/read_file_cmd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/expressions/conditions.h"
#include "core/expressions/expression.h"
#include "core/run/file_change_stamp.h"
#include "core/state/sys_state.h"
#include "core/substitution/prepared_calculation.h"
#include "core/substitution/substitution.h"
#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/fault.h"
#include "platform/files/paths.h"
#include "support/run_fixture.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz::test {
namespace {

const std::string kFiveLines = "eins\r\nzwei\r\ndrei\r\nvier\r\nf\xFCnf\r\n";

class ReadFileCommand : public RunFixture {
 protected:
  ReadFileCommand() {
    RegisterSysVars();
    RegisterWindowSysVars();
    path_ = ToScriptPath(tree_.Write("daten.txt", kFiveLines));
  }

  // Reads with the options into the variable r; the command's result in result_.
  std::string Read(const std::vector<std::string>& options, const std::string& path = {}) {
    clScriptLine line;
    line.Command = kReadFileCommand;
    line.SetOption(" ", path.empty() ? path_ : path, true);
    line.SetOption("=", "r", true);
    for (const std::string& option : options) {
      line.SetOption(option.substr(0, 1), option.substr(1), true);
    }
    CurrentScript().Variables->SetVar("r", "unber\xFChrt");
    result_ = ReadFileCmd(line);
    return CurrentScript().Variables->GetVar("r");
  }
  std::string End() { return SubstVars("[Qz.DATEI.ENDE]"); }
  std::string FoundLine() { return SubstVars("[Qz.DATEI.SUCHZEILE]"); }

  std::string path_;
  int result_ = -1;
};

TEST_F(ReadFileCommand, ReadingPatterns) {
  const struct {
    std::vector<std::string> options;
    std::string want;
  } cases[] = {
      {{"Z1"}, "eins"},
      {{"Z2", "E3"}, "zwei\r\ndrei\r\nvier"},
      {{"Z5", "E3"}, "f\xFCnf"},
      {{"Z6"}, ""},
      {{"Z1+1"}, "zwei"},
      {{"Z3", "E0"}, ""},
      {{"T*R*"}, "drei"},
      {{"Tv?er"}, "vier"},
      {{"Z4", "T*r*"}, "vier"},
      {{"T*x*"}, ""},
      {{"O1"}, kFiveLines},
      {{"O3", "L4"}, "ns\r\n"},
      {{"O29", "L99"}, "\r\n"},
      {{"O3", "L0"}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.options), c.want) << ::testing::PrintToString(c.options);
    EXPECT_EQ(result_, 0);
  }
}

TEST_F(ReadFileCommand, OptionsHoldReferences) {
  CurrentScript().Variables->SetVar("n", "3");
  CurrentScript().Variables->SetVar("muster", "V*");
  EXPECT_EQ(Read({"Z[n]", "E[n]-1"}), "drei\r\nvier");
  EXPECT_EQ(Read({"T[muster]"}), "vier");
}

TEST_F(ReadFileCommand, APatternLeavesTheNumberOfTheLineItFound) {
  EXPECT_EQ(Read({"T*r*"}), "drei");
  EXPECT_EQ(FoundLine(), "3");
  EXPECT_EQ(Read({"Z4", "T*R*"}), "vier");
  EXPECT_EQ(FoundLine(), "4");
  EXPECT_EQ(Read({"T*x*"}), "");
  EXPECT_EQ(FoundLine(), "0");
  EXPECT_EQ(FileReadState().gReadFileLine, 5);
}

TEST_F(ReadFileCommand, NextLineWalksTheFileToItsEnd) {
  EXPECT_EQ(Read({"Z2"}), "zwei");
  EXPECT_EQ(End(), "0");
  EXPECT_EQ(Read({"N"}), "drei");
  EXPECT_EQ(Read({"N"}), "vier");
  EXPECT_EQ(End(), "0");
  EXPECT_EQ(Read({"N"}), "f\xFCnf");
  EXPECT_EQ(End(), "-1");
  EXPECT_EQ(Read({"N"}), "");
  EXPECT_EQ(End(), "-1");
  EXPECT_EQ(result_, 0);
}

// The values the reads leave, read on prepared lines (their category's reader of
// kept values) and as the texts are written (the category's full reader): the
// same texts, calculations and conditions after every read of a walk and of a
// pattern search, and a condition on the end flag is worked out without the
// expansion.
TEST_F(ReadFileCommand, PreparedLinesReadTheLeftValuesAsTheTextsDo) {
  const std::vector<std::string> texts = {"[Qz.DATEI.ENDE]",
                                          "[Qz.DATEI.ENDE]=0",
                                          "[Qz.Datei.Ende]<>0",
                                          "[Qz.DATEI(1).ENDE x]",
                                          "[Qz.DATEI.ENDE$]",
                                          "[Qz.DATEI.ENDE\xA7"
                                          "0.0]",
                                          "[Qz.DATEI.SUCHZEILE]",
                                          "[Qz.DATEI.SUCHZEILE]+1",
                                          "x[Qz.DATEI.SUCHZEILE]x",
                                          "[Qz.DATEI.ENDEN]",
                                          "[Qz.DATEI.ENDE]+[Qz.DATEI.SUCHZEILE]"};
  std::vector<clScriptLine> lines(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) lines[i].SetOption(" ", texts[i]);
  const auto expectSame = [&](const std::string& after) {
    for (size_t i = 0; i < texts.size(); ++i) {
      SCOPED_TRACE(texts[i] + " after " + after);
      EXPECT_EQ(lines[i].ExpandedOption(1), SubstVars(texts[i]));
      EXPECT_EQ(CalcOption(lines[i], 1), CalcExpr(SubstVars(texts[i])));
      EXPECT_EQ(CheckLineCondition(lines[i]), CheckCondition(lines[i], SubstVars(texts[i])));
    }
  };
  expectSame("no read");
  for (const std::vector<std::string>& options :
       std::vector<std::vector<std::string>>{{"N"}, {"N"}, {"T*R*"}, {"N"}, {"N"}, {"N"}, {"Tx"}}) {
    Read(options);
    expectSame(options.front());
  }
  EXPECT_EQ(End(), "-1");
  EXPECT_TRUE(CalcPreparedDirectly(*lines[1].PreparedOption(1)).has_value());
}

TEST_F(ReadFileCommand, NextLineGoesOnAfterWhateverThePreviousReadTook) {
  EXPECT_EQ(Read({"N"}), "eins");
  EXPECT_EQ(Read({"O3", "L4"}), "ns\r\n");
  EXPECT_EQ(Read({"N"}), "zwei");
  EXPECT_EQ(Read({"T*R*"}), "drei");
  EXPECT_EQ(Read({"N"}), "vier");

  // Another file starts at its beginning, and so does the first one afterwards.
  const std::string other = ToScriptPath(tree_.Write("andere.txt", "x\ny\n"));
  EXPECT_EQ(Read({"N"}, other), "x");
  EXPECT_EQ(Read({"N"}), "eins");

  // A new run forgets the file.
  EXPECT_EQ(Read({"N"}), "zwei");
  FileReadState().Reset();
  EXPECT_EQ(Read({"N"}), "eins");
}

// The file is rewritten in place between reads (same size, so only its times
// tell): by the program itself, which moves the file change stamp as the run loop
// does before a writing command, and from outside, seen once the last look at the
// file is older than a moment. A file changed just now is looked at on every read.
TEST_F(ReadFileCommand, NextLineReadsTheFileAsItStandsAfterAChange) {
  const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); };
  const std::string path =
      ToScriptPath(tree_.Write("wechsel.txt", "eins\r\nzwei\r\ndrei\r\nvier\r\n"));
  settle();
  EXPECT_EQ(Read({"N"}, path), "eins");
  tree_.Write("wechsel.txt", "EINS\r\nZWEI\r\nDREI\r\nVIER\r\n");
  MarkFilesMayHaveChanged();
  EXPECT_EQ(Read({"N"}, path), "ZWEI");
  settle();
  EXPECT_EQ(Read({"N"}, path), "DREI");
  tree_.Write("wechsel.txt", "1111\r\n2222\r\n3333\r\n4444\r\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(Read({"N"}, path), "4444");
  EXPECT_EQ(End(), "-1");
}

TEST_F(ReadFileCommand, TheFileIsOpenBetweenNextLineReadsOnly) {
  Read({"N"});
  EXPECT_NE(FileReadState().gReadFileNo, nullptr);
  Read({"Z1"});
  EXPECT_EQ(FileReadState().gReadFileNo, nullptr);
  Read({"Z4"});
  Read({"N"});
  EXPECT_EQ(FileReadState().gReadFileNo, nullptr);  // the end was reached
}

TEST_F(ReadFileCommand, LinesFromLinuxToolsAndOldMacsAndWithNulBytes) {
  const std::string nul("d\0e", 3);
  const struct {
    std::string bytes;
    std::string want;
  } cases[] = {
      {"a\nb\nc\n", "a\r\nb\r\nc"},
      {"a\rb\rc\r", "a\r\nb\r\nc"},
      {"a\nb\r\n" + nul, "a\r\nb\r\n" + nul},
  };
  for (const auto& c : cases) {
    const std::string path = ToScriptPath(tree_.Write("zeilen.txt", c.bytes));
    EXPECT_EQ(Read({"Z1", "E3"}, path), c.want);
    EXPECT_EQ(Read({"Z1"}, path), "a");
    EXPECT_EQ(Read({"N"}, path), "b");
    EXPECT_EQ(Read({"N"}, path), c.want.substr(c.want.rfind('\n') + 1));
    EXPECT_EQ(End(), "-1");
  }
}

TEST_F(ReadFileCommand, AMissingFileIs53AndAPositionBeyondTheEnd62) {
  EXPECT_EQ(Read({"Z1"}, path_ + ".fehlt"), "unber\xFChrt");
  EXPECT_EQ(result_, err::kFileNotFound);

  EXPECT_EQ(Read({"O31"}), "");
  EXPECT_EQ(result_, err::kInputPastEnd);
  EXPECT_EQ(End(), "-1");

  // An unreadable entry (a folder) reads as "" without an error.
  EXPECT_EQ(Read({"Z1"}, ToScriptPath(tree_.MakeDir("ordner"))), "");
  EXPECT_EQ(result_, 0);
}

TEST_F(ReadFileCommand, AFileInTheScriptsFolderIsFound) {
  tree_.Write("skript/nur-hier.txt", "gefunden\r\n");
  CurrentScript().FN = ToScriptPath(tree_.Path("skript/t.QZ4"));
  EXPECT_EQ(Read({"Z1"}, "nur-hier.txt"), "gefunden");
}

TEST_F(ReadFileCommand, ALineSearchStopsAfterAMillionLines) {
  std::string many;
  for (int i = 1; i <= 1000001; ++i) many += (i == 1000001 ? "ziel" : "x") + std::string("\n");
  const std::string path = ToScriptPath(tree_.Write("viele.txt", many));
  EXPECT_EQ(Read({"Tziel"}, path), "");
  EXPECT_EQ(FileReadState().gReadFileLine, 1000000);
  EXPECT_EQ(End(), "0");
}

}  // namespace
}  // namespace qz::test
