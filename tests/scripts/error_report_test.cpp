// Script errors in real runs: a division by zero reported from an assignment, the
// error label that runs before the box, each answer of the box, and the run
// options that silence errors, switch their boxes off or name another label.
// Scripts report through the exit code.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

// The exit code is calculated: a division by zero is reported as a script error.
std::string DivisionByZero() { return ExitCode("1/0"); }
std::string RunOptions(const std::string& option) { return Line("25", {option}); }
std::string Count(const std::string& variable) {
  return Line("22", {" [" + variable + "]+1", "=" + variable, "C"});
}
// A box titled "Beenden" with the text; the script goes on.
std::string ShowReport(const std::string& text) { return Line("5", {"M" + text}); }

constexpr const char* kCalcTitle = "Fehler beim Rechnen";

// The lines after `first`: a division by zero, then a line that marks that it
// ran, then the label, whose routine ends the script with the exit code
// kLabelFirst when it ran before that line and kLineAfterRan otherwise. (The
// main flow, once past the error, reaches the label's lines as well.)
constexpr int kLabelFirst = 100;
constexpr int kLineAfterRan = 105;
std::vector<std::string> ErrorThenLabel(std::vector<std::string> first, const std::string& label) {
  for (const std::string& line :
       {Assign("a", "0"), DivisionByZero(), Assign("a", "5"), Label(label), ExitCode("[a]+100")}) {
    first.push_back(line);
  }
  return first;
}

class ErrorReportRun : public ::testing::Test {
 protected:
  ScriptRun RunScript(const std::vector<std::string>& lines) { return harness_.RunLines(lines); }

  ScriptHarness harness_;
};

TEST_F(ErrorReportRun, TheErrorBoxShowsTheReportAndIgnoreGoesOn) {
  harness_.SetAnswers({"Ignorieren"});
  const ScriptRun run = RunScript({DivisionByZero(), ExitCode("5")});
  EXPECT_EQ(run.exitCode, 5) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.dialogs[0].title, kCalcTitle);
  EXPECT_EQ(run.dialogs[0].text.rfind("1/0\r\nDivision durch 0", 0), 0u) << run.dialogs[0].text;
  EXPECT_EQ(run.dialogs[0].buttons, "Abbrechen|Wiederholen|Ignorieren");
}

// The error label here runs to the last line of the script, which ends the
// program: a box shown before the label would be in the log.
TEST_F(ErrorReportRun, TheErrorLabelRunsBeforeTheBox) {
  const ScriptRun run =
      RunScript({DivisionByZero(), ExitCode("4"), Label("Laufzeitfehler"), ExitCode("7")});
  EXPECT_EQ(run.exitCode, 7) << run.err;
  EXPECT_TRUE(run.dialogs.empty());
}

TEST_F(ErrorReportRun, TheErrorLabelReadsTheRecordAndReturnsBeforeTheBox) {
  harness_.SetAnswers({"OK", "Ignorieren"});
  const ScriptRun run = RunScript({
      Assign("n", "0"),
      DivisionByZero(),
      ExitCode("[n]"),
      End(),
      Label("Laufzeitfehler"),
      ShowReport("im Label"),
      Assign("n", "[Qz.FEHLER.NUMMER]*10+[Qz.FEHLER.ZEILE]"),
      Return(),
  });
  EXPECT_EQ(run.exitCode, 112) << run.err;  // error 11 on line 2
  ASSERT_EQ(run.dialogs.size(), 2u);
  EXPECT_EQ(run.dialogs[0].text, "im Label");
  EXPECT_EQ(run.dialogs[1].title, kCalcTitle);
}

TEST_F(ErrorReportRun, AnErrorInsideTheErrorLabelDoesNotStartItAgain) {
  harness_.SetAnswers({"Ignorieren", "Ignorieren"});
  const ScriptRun run = RunScript({
      Assign("n", "0"),
      DivisionByZero(),
      ExitCode("[n]"),
      End(),
      Label("Laufzeitfehler"),
      Count("n"),
      DivisionByZero(),
      Return(),
  });
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.dialogs.size(), 2u);
}

TEST_F(ErrorReportRun, EachAnswerOfTheBox) {
  struct Case {
    std::vector<std::string> answers;
    size_t boxes;
    int exitCode;
  };
  const Case cases[] = {
      {{"Ignorieren"}, 1, kLineAfterRan},
      {{"Wiederholen", "Ignorieren"}, 2, kLineAfterRan},
      {{"Wiederholen", "Wiederholen", "Abbrechen"}, 3, kLabelFirst},
      {{"Abbrechen"}, 1, kLabelFirst},  // a user abort runs "Programm_Abbruch"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.back() + " after " + std::to_string(c.answers.size() - 1));
    harness_.SetAnswers(c.answers);
    const ScriptRun run = RunScript(ErrorThenLabel({}, "Programm_Abbruch"));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.dialogs.size(), c.boxes);
  }
}

TEST_F(ErrorReportRun, RunOptionsSilenceErrorsOrSwitchTheirBoxesOff) {
  for (const char* option : {"S", "N"}) {
    SCOPED_TRACE(option);
    const ScriptRun run = RunScript({RunOptions(option), DivisionByZero(), ExitCode("6")});
    EXPECT_EQ(run.exitCode, 6) << run.err;
    EXPECT_TRUE(run.dialogs.empty());
  }
}

TEST_F(ErrorReportRun, SilencedOrBoxlessErrorsStillRunTheErrorLabel) {
  for (const char* option : {"S", "N"}) {
    SCOPED_TRACE(option);
    const ScriptRun run = RunScript(ErrorThenLabel({RunOptions(option)}, "Laufzeitfehler"));
    EXPECT_EQ(run.exitCode, kLabelFirst) << run.err;
    EXPECT_TRUE(run.dialogs.empty());
  }
}

TEST_F(ErrorReportRun, RunOptionLNamesAnotherErrorLabel) {
  const ScriptRun run = RunScript({RunOptions("LMeinFehler"), Assign("x", "1"), DivisionByZero(),
                                   Label("Laufzeitfehler"), Assign("x", "2"), Label("MeinFehler"),
                                   ExitCode("[x]+10")});
  EXPECT_EQ(run.exitCode, 11) << run.err;
  EXPECT_TRUE(run.dialogs.empty());
}

// A label written twice (in any case) is a script error of the run: the error
// label runs, FEHLER.BESCHREIBUNG names it, and an OK-only box follows, one for
// each copy beyond the last one. The script also has the label that the power
// messages go to, which the start of the run looks for before it is under way.
TEST_F(ErrorReportRun, ADoubledLabelIsAScriptErrorOfTheRun) {
  const ScriptRun run = RunScript({
      Trace("[Qz.FEHLER.BESCHREIBUNG]"),
      ShowTraceAndEnd(),
      Label("X"),
      Label("PowerMeldung"),
      Return(),
      Label("x"),
      Label("Y"),
      Label("y"),
      Label("Y"),
      Return(),
      Label("Laufzeitfehler"),
      ShowReport("Fehlerlabel [Qz.FEHLER.BESCHREIBUNG]"),
      Return(),
  });
  ASSERT_EQ(run.dialogs.size(), 7u) << run.err;
  // From the end of the script towards its start.
  const char* const doubled[] = {"y", "Y", "X"};
  for (size_t i = 0; i < 3; ++i) {
    const std::string message = std::string("Marke '") + doubled[i] + "' doppelt";
    EXPECT_EQ(run.dialogs[2 * i].text, "Fehlerlabel " + message);
    EXPECT_EQ(run.dialogs[2 * i + 1].title, "Doppelte Marke");
    EXPECT_EQ(run.dialogs[2 * i + 1].text, message);
    EXPECT_EQ(run.dialogs[2 * i + 1].buttons, "OK");
  }
  EXPECT_EQ(run.dialogs[6].text, "Marke 'X' doppelt;");
}

}  // namespace
}  // namespace qz::test
