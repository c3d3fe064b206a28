// JScript code run from script lines: labels the code jumps to and calls, the
// code's own variables of the script, the procedure rule, the error box with
// its line, the time limit, and the answer for VBScript.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

// Command 53 running JScript code given on the line; "^M" is a line break.
std::string JScript(const std::string& code, std::initializer_list<std::string> more = {}) {
  std::string line = Line("53", {" ", "J", "\u00AF" + code});
  for (const std::string& option : more) line += "\t" + option;
  return line;
}
std::string Pause() { return Line("31", {"P0.2"}); }
std::string TracedLabel(const std::string& name) {
  return Label(name) + "\r\n" + Trace(name) + "\r\n" + Return();
}

class ScriptLanguages : public ::testing::Test {
 protected:
  ScriptHarness harness_;
};

TEST_F(ScriptLanguages, JumpsAndCallsRunTheirLabelsWhenTheyShould) {
  struct Case {
    std::string code;
    std::string trace;
  };
  const Case cases[] = {
      // The second jump replaces the first; it runs once, after the command.
      {"GeheZu(\"A\"); GeheZu(\"B\")", "nach;B;"},
      // A call runs its label at once, inside the code.
      {"GeheZu(Aufruf(\"A\") ? \"X\" : \"Y\")", "A;nach;Y;"},
      {"GeheZu(\"L\" + Quazor.Var(\"N\") * 2)", "nach;L42;"},
      // A program runs its global statements only: no "Sub Main(" in it.
      {"function Main() { GeheZu(\"A\"); }^MGeheZu(\"B\");", "nach;B;"},
      {"Quazor.Var(\"t\", Var(\"t\") + \"code;\")", "code;nach;"},
  };
  for (const Case& c : cases) {
    const ScriptRun run = harness_.RunLines({
        Assign("t", ""), Assign("N", "21"), JScript(c.code), Trace("nach"), Pause(), ShowTraceAndEnd(),
        TracedLabel("A"), TracedLabel("B"), TracedLabel("X"), TracedLabel("Y"), TracedLabel("L42"),
    });
    EXPECT_EQ(ShownTrace(run), c.trace) << c.code << "\n" << run.err;
  }
}

TEST_F(ScriptLanguages, AnErrorShowsItsLineAndTheAnswerActsOnIt) {
  harness_.SetAnswers({"Ignorieren"});
  const ScriptRun run = harness_.RunLines({
      JScript("var a = 1;^Mvar b = ;^MVar(\"x\", 2);"), Trace("weiter"), ShowTraceAndEnd(),
  });
  ASSERT_GE(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Fehler MS-Script in Zeile 1");
  EXPECT_EQ(run.dialogs[0].text.rfind("Zeile 2, Spalte 0\r\n", 0), 0u) << run.dialogs[0].text;
  EXPECT_NE(run.dialogs[0].text.find("SyntaxError"), std::string::npos) << run.dialogs[0].text;
  EXPECT_EQ(ShownTrace(run), "weiter;");

  harness_.SetAnswers({"Abbrechen"});
  const ScriptRun aborted = harness_.RunLines({JScript("(;"), ExitCode("5")});
  ASSERT_EQ(aborted.dialogs.size(), 1u) << aborted.err;
  EXPECT_NE(aborted.exitCode, 5);
}

TEST_F(ScriptLanguages, AnEndlessLoopEndsAtTheTimeLimit) {
  harness_.SetAnswers({"Ignorieren"});
  const ScriptRun run = harness_.RunLines({
      JScript("while (true) {}", {"T1"}), Trace("weiter"), ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].text.rfind("Zeile 1, Spalte 0\r\n", 0), 0u) << run.dialogs[0].text;
  EXPECT_NE(run.dialogs[0].text.find("Interrupted"), std::string::npos) << run.dialogs[0].text;
  EXPECT_EQ(ShownTrace(run), "weiter;");
}

// The time limit names the line of the loop the code was running in.
TEST_F(ScriptLanguages, TheTimeLimitNamesTheLineOfTheRunningLoop) {
  struct Case {
    std::string code;
    std::string line;
  };
  const Case cases[] = {
      {"var i = 0;^Mwhile (true) { i++; }", "2"},
      {"var i = 0;^M^Mfor (var k = 0; ; k++) {^M  i++;^M}", "3"},
      {"var s = \"while (x)\";^Mfunction f() {^M  do { s += 1; } while (s.length > -1)^M}^Mf();",
       "3"},
      {"var t = `a ${ \"for (;;)\" } b`; // while (1)^Mfor (var x of \"ab\") {}^Mvar r = /for "
       "\\(/g, n = 4 / 2;^Mwhile (n) { }",
       "4"},
      {"function Warte() {^M  var n = 0;^M  for (;;) {^M    n++;^M  }^M}^MWarte();", "3"},
  };
  for (const Case& c : cases) {
    harness_.SetAnswers({"Ignorieren"});
    const ScriptRun run =
        harness_.RunLines({JScript(c.code, {"T1"}), Trace("weiter"), ShowTraceAndEnd()});
    ASSERT_EQ(run.dialogs.size(), 2u) << c.code << run.err;
    EXPECT_EQ(run.dialogs[0].text, "Zeile " + c.line + ", Spalte 0\r\nError: Interrupted")
        << c.code;
    EXPECT_EQ(ShownTrace(run), "weiter;") << c.code;
  }
}

// Code with loops that end runs as written under a time limit: texts that look
// like loops stay as they are, and a syntax error keeps its own line.
TEST_F(ScriptLanguages, LoopsUnderATimeLimitRunAsWritten) {
  harness_.SetAnswers({"Ignorieren"});
  const ScriptRun run = harness_.RunLines({
      JScript("var s = 0;^Mfor (var i = 0; i < 4; i++) { s += i; }^Mvar j = 3;^M"
              "while (j > 0) j--;^Mfor (var c of \"xy\") s += c;^M"
              "Var(\"t\", s + \"/while (\" + j + \";\");",
              {"T5"}),
      JScript("for (;;) {}^Mvar b = ;", {"T5"}),
      Trace("weiter"),
      ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].text.rfind("Zeile 2, Spalte 0\r\nSyntaxError", 0), 0u)
      << run.dialogs[0].text;
  EXPECT_EQ(ShownTrace(run), "6xy/while (0;weiter;");
}

TEST_F(ScriptLanguages, VbScriptIsAnsweredWithABoxAndRunsNothing) {
  const ScriptRun run = harness_.RunLines({
      Line("53", {" ", "V", "\u00AFQuazor.Var \"x\", 1"}), Line("3", {" [x]"}),
  });
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Fehler");
  EXPECT_EQ(run.dialogs[0].text,
            "Die gew\u00FCnscht Skriptsprache steht nicht zur Verf\u00FCgung!\r\n\r\n"
            "VBScript wird unter Linux nicht unterst\u00FCtzt.");
  EXPECT_EQ(run.dialogs[0].buttons, "OK");
  EXPECT_EQ(run.dialogs[1].text, "");
}

TEST_F(ScriptLanguages, AMissingCodeFileIsNamed) {
  const ScriptRun run = harness_.RunLines({Line("53", {" ", "J", "\u00AEfehlt.js"})});
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_NE(run.dialogs[0].text.find("fehlt.js' nicht gefunden!"), std::string::npos)
      << run.dialogs[0].text;
}

}  // namespace
}  // namespace qz::test
