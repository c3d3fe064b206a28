// Scripts that read single keywords and system variables. A script shows what it
// read through the exit code it sets (SYSTEM.EXITCODE, low 8 bits) and through
// the boxes it shows, which the dialog log records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

class KeywordScripts : public ::testing::Test {
 protected:
  ScriptRun RunLines(std::vector<std::string> lines) {
    lines.insert(lines.begin(), {"^Keywords", "V81"});
    harness_.WriteScript("k.QZ4", lines);
    return harness_.Run({"k.QZ4"});
  }

  ScriptHarness harness_;
};

TEST_F(KeywordScripts, KeywordValuesReachTheScript) {
  struct Case {
    const char* value;
    int exitCode;
  };
  const Case cases[] = {
      {"[TEXTPOSITION CD;abcdef]", 3},
      {"[ANZAHLEINTRÄGE ;a;b;]", 3},
      {"[LEN [GROSS straße]]", 6},
      {"[LEN [ZEILELÖSCHEN 2;a^Mb^Mc]]", 4},
      {"[WENN [TEXTPOSITION x;abc]=0;7;9]", 7},
      {"[WERT16 -1]", 255},
      {"[LEN a[WERT16 70000]]", 1},               // out of range: empty
      {"[LEN a[ZEICHENKETTE 2000000000;x]]", 1},  // above the cap: empty
      {"[LEN a[MEMCOPY 1;10]]", 1},               // an unreadable address: empty
      {"[LEN [Qz.FEHLER.XYZ]]", 10},              // the preset "FEHLER.XYZ"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const ScriptRun run = RunLines({ExitCode(c.value)});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  }
}

TEST_F(KeywordScripts, AKeywordAssignedToAVariableIsReadBack) {
  const ScriptRun run =
      RunLines({Assign("Wort", "[KLEIN ABCDE]"), ExitCode("[TEXTPOSITION d;[Wort]]")});
  EXPECT_EQ(run.exitCode, 4) << run.err;
}

TEST_F(KeywordScripts, TheInputBoxAsksAndItsAnswerIsTheValue) {
  harness_.SetAnswers({"Hallo Welt"});
  const ScriptRun run = RunLines({ExitCode("[LEN [EINGABEDIALOG Wie heißt du?;Name]]")});
  EXPECT_EQ(run.exitCode, 10) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.dialogs[0].kind, "InputBox");
  EXPECT_EQ(run.dialogs[0].title, "Name");
  EXPECT_EQ(run.dialogs[0].text, "Wie heißt du?");
}

}  // namespace
}  // namespace qz::test
