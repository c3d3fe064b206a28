// The script error report: the FEHLER record, the error label before the box,
// each answer of the box, the script's error settings, and the smaller run-time
// error box.
#include "core/errors/error_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/errors/last_error.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "support/label_fixture.h"

namespace qz::test {
namespace {

constexpr const char* kAbortRetryIgnore = "Abbrechen|Wiederholen|Ignorieren";

class ErrorReport : public LabelFixture {
 protected:
  ErrorReport() { Build(); }

  // Line 1 the failing line, the error label (2-4), the abort label (5-7), a
  // last line; the counter on line 1.
  void Build() {
    AddLine(kWork, 0, "main");
    AddRoutine("Laufzeitfehler");
    AddRoutine("Programm_Abbruch");
    AddLine(kWork, 0, "end");
    qz::Run().gCurLine = 1;
  }
  void RestartAndBuild() {
    Restart();
    Build();
  }
  static void Pending(int32_t number, const std::string& text) {
    qz::Run().gError = {number, text};
  }
};

TEST_F(ErrorReport, TheReportIsRecordedForTheFehlerCategory) {
  struct Case {
    const char* what;
    int32_t pendingNumber;
    const char* pendingText;
    int32_t number;
    const char* extra;
    int32_t recordedNumber;
    const char* description;
    const char* boxText;
  };
  const Case cases[] = {
      {"a pending error", 11, "Division durch Null", 53, "extra", 11, "Division durch Null",
       "Meldung\r\nDivision durch Null"},
      {"the number and text passed in", 0, "", 53, "extra", 53, "extra", "Meldung\r\nextra"},
      {"neither: the title", 0, "", 0, "", 0, "Titel", "Meldung"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RestartAndBuild();
    Answer({"Ignorieren"});
    Pending(c.pendingNumber, c.pendingText);
    const QDateTime before = QDateTime::currentDateTime();
    EXPECT_EQ(ReportScriptError("Meldung", "Titel", 0, true, c.number, c.extra), 5);
    const LastErrorRecord& last = LastError();
    EXPECT_EQ(last.Text, "Meldung");
    EXPECT_EQ(last.Number, c.recordedNumber);
    EXPECT_EQ(last.Description, c.description);
    EXPECT_EQ(last.Command, kWork);
    EXPECT_EQ(last.Line, 1);
    EXPECT_GE(last.Time, before);
    EXPECT_LE(last.Time, QDateTime::currentDateTime());
    EXPECT_EQ(last.Answer, 5);
    EXPECT_FALSE(qz::Run().gError.Pending());
    const std::vector<DialogEntry> boxes = Dialogs();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Titel");
    EXPECT_EQ(boxes[0].text, c.boxText);
    EXPECT_EQ(boxes[0].buttons, kAbortRetryIgnore);
  }
}

TEST_F(ErrorReport, TheCommandOfLineZeroOrOfNoLineIsZero) {
  for (int32_t line : {0, 99}) {
    Answer({"Ignorieren"});
    qz::Run().gCurLine = line;
    ReportScriptError("Meldung");
    EXPECT_EQ(LastError().Command, 0);
    EXPECT_EQ(LastError().Line, line);
  }
}

TEST_F(ErrorReport, TheErrorLabelRunsBeforeTheBoxAndTheCounterComesBack) {
  StartRun();
  Answer({"Ignorieren"});
  size_t boxesSeenByTheLabel = 1;
  std::string textSeenByTheLabel;
  OnWork("Laufzeitfehler", [&] {
    boxesSeenByTheLabel = Dialogs().size();
    textSeenByTheLabel = LastError().Text;
  });
  ReportScriptError("Meldung");
  EXPECT_EQ(ran_, std::vector<std::string>{"Laufzeitfehler"});
  EXPECT_EQ(boxesSeenByTheLabel, 0u);
  EXPECT_EQ(textSeenByTheLabel, "Meldung");
  EXPECT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(qz::Run().gCurLine, 1);
}

TEST_F(ErrorReport, TheScriptsOwnErrorLabelRunsInsteadAndNoneRunsWithoutARun) {
  StartRun();
  Answer({"Ignorieren", "Ignorieren"});
  CurrentScript().ErrorLabel = "Programm_Abbruch";
  ReportScriptError("Meldung");
  EXPECT_EQ(ran_, std::vector<std::string>{"Programm_Abbruch"});
  qz::Run().gRunning = false;
  ReportScriptError("Meldung");
  EXPECT_EQ(ran_, std::vector<std::string>{"Programm_Abbruch"});
  EXPECT_EQ(Dialogs().size(), 2u);
}

TEST_F(ErrorReport, AnErrorInsideTheErrorLabelDoesNotStartItAgain) {
  StartRun();
  Answer({"Ignorieren", "Ignorieren"});
  OnWork("Laufzeitfehler", [] { ReportScriptError("innen"); });
  ReportScriptError(
      "au\xDF"
      "en");
  EXPECT_EQ(ran_, std::vector<std::string>{"Laufzeitfehler"});
  const std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "innen");
  EXPECT_EQ(boxes[1].text,
            "au\xC3\x9F"
            "en");
}

TEST_F(ErrorReport, EachAnswerOfTheBox) {
  struct Case {
    const char* answer;
    bool handle;
    bool okOnly;
    int16_t result;
    int32_t line;  // gCurLine afterwards
    const char* buttons;
  };
  const Case cases[] = {
      {"Ignorieren", true, false, 5, 5, kAbortRetryIgnore},
      {"Wiederholen", true, false, 4, 4, kAbortRetryIgnore},
      {"Wiederholen", false, false, 4, 5, kAbortRetryIgnore},
      {"Abbrechen", false, false, 3, 5, kAbortRetryIgnore},
      {"OK", true, true, 1, 5, "OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + (c.handle ? " handled" : ""));
    RestartAndBuild();
    Answer({c.answer});
    qz::Run().gCurLine = 5;
    EXPECT_EQ(ReportScriptError("Meldung", "Fehler", 0, c.handle, 0, "", c.okOnly), c.result);
    EXPECT_EQ(LastError().Answer, c.result);
    EXPECT_EQ(qz::Run().gCurLine, c.line);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].buttons, c.buttons);
  }
}

TEST_F(ErrorReport, AbortEndsTheProgramAsAUserAbortThatRunsTheAbortLabel) {
  StartRun();
  Answer({"Abbrechen"});
  std::optional<int> exitCode;
  try {
    ReportScriptError("Meldung");
  } catch (const ProgramEnded& end) {
    exitCode = end.exitCode;
  }
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(qz::Run().gEndReason, 1);
  EXPECT_EQ(ran_, (std::vector<std::string>{"Laufzeitfehler", "Programm_Abbruch"}));
}

TEST_F(ErrorReport, TheScriptsErrorSettings) {
  struct Case {
    const char* what;
    int16_t answerBefore;
    bool showErrors;
    int16_t result;
    int16_t answerAfter;
  };
  const Case cases[] = {
      {"errors silent (run option S)", kErrorsSilent, true, 3, kErrorsSilent},
      {"boxes switched off", 0, false, kErrorsNotShown, kErrorsNotShown},
      {"boxes switched off, silent wins", kErrorsSilent, false, 3, kErrorsSilent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RestartAndBuild();
    StartRun();
    LastError().Answer = c.answerBefore;
    CurrentScript().ShowErrors = c.showErrors;
    EXPECT_EQ(ReportScriptError("Meldung"), c.result);
    EXPECT_EQ(LastError().Answer, c.answerAfter);
    EXPECT_EQ(LastError().Text, "Meldung");
    EXPECT_EQ(ran_, std::vector<std::string>{"Laufzeitfehler"});
    EXPECT_TRUE(Dialogs().empty());
  }
}

TEST_F(ErrorReport, SilentErrorsLeaveThePendingErrorWhenNoLabelRuns) {
  LastError().Answer = kErrorsSilent;
  Pending(53, "Datei nicht gefunden");
  EXPECT_EQ(ReportScriptError("Meldung"), 3);
  EXPECT_EQ(qz::Run().gError.number, 53);
}

TEST_F(ErrorReport, ReportsThatDoNotCount) {
  StartRun();
  LastError().Text = "vorher";
  EXPECT_EQ(ReportScriptError("Meldung", "Fehler", -1), 0);  // nothing pending
  qz::Run().gQueryMode = true;
  Pending(11, "Division durch Null");
  EXPECT_EQ(ReportScriptError("Meldung"), 0);
  EXPECT_EQ(LastError().Text, "vorher");
  EXPECT_TRUE(ran_.empty());
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(ErrorReport, OnlyIfErrorWithoutAnErrorNumberShowsNoBoxButRecordsAndRunsTheLabel) {
  StartRun();
  LastError().Answer = 4;
  EXPECT_EQ(ReportScriptError("Meldung", "Fehler", 1), 4);
  EXPECT_EQ(LastError().Text, "Meldung");
  EXPECT_EQ(ran_, std::vector<std::string>{"Laufzeitfehler"});
  EXPECT_TRUE(Dialogs().empty());
  // With a number the box follows.
  Answer({"Ignorieren"});
  EXPECT_EQ(ReportScriptError("Meldung", "Fehler", 1, true, 53), 5);
  EXPECT_EQ(Dialogs().size(), 1u);
}

class RuntimeErrorBox : public ErrorReport {
 protected:
  RuntimeErrorBox() {
    StartRun();
    qz::Run().gCurLine = 12;
    Pending(53, "Datei nicht gefunden");
  }
};

TEST_F(RuntimeErrorBox, ShowsThePendingFailureWithTheLineInTheTitle) {
  Answer({"Ignorieren"});
  LastError().Text = "vorher";
  EXPECT_FALSE(ShowRuntimeError("Meldung", "Externe Funktion"));
  const std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Fehler Externe Funktion in Zeile 12");
  EXPECT_EQ(boxes[0].text, "Meldung\r\nDatei nicht gefunden");
  EXPECT_EQ(boxes[0].buttons, kAbortRetryIgnore);
  // It records nothing, runs no label and leaves the error pending.
  EXPECT_EQ(LastError().Text, "vorher");
  EXPECT_TRUE(ran_.empty());
  EXPECT_EQ(qz::Run().gError.number, 53);
  EXPECT_EQ(qz::Run().gCurLine, 12);
}

TEST_F(RuntimeErrorBox, RetryRunsTheLineAgain) {
  Answer({"Wiederholen"});
  EXPECT_FALSE(ShowRuntimeError("Meldung", "Externe Funktion"));
  EXPECT_EQ(qz::Run().gCurLine, 11);
}

TEST_F(RuntimeErrorBox, AbortEndsTheProgramWithoutTheAbortLabel) {
  Answer({"Abbrechen"});
  EXPECT_THROW(ShowRuntimeError("Meldung", "Externe Funktion"), ProgramEnded);
  EXPECT_EQ(qz::Run().gEndReason, 1);
  EXPECT_TRUE(ran_.empty());
}

TEST_F(RuntimeErrorBox, NoBoxWithoutAPendingErrorWhenAskedOrOutsideAShowingRun) {
  const std::vector<std::function<void()>> situations = {
      [] {
        qz::Run().gError.Clear();
        ASSERT_FALSE(ShowRuntimeError("Meldung", "T", -1));
      },
      [] {
        CurrentScript().ShowErrors = false;
        ASSERT_FALSE(ShowRuntimeError("Meldung", "T"));
      },
      [] {
        qz::Run().gStop = true;
        ASSERT_FALSE(ShowRuntimeError("Meldung", "T"));
      },
      [] {
        qz::Run().gRunning = false;
        ASSERT_FALSE(ShowRuntimeError("Meldung", "T"));
      },
  };
  for (size_t i = 0; i < situations.size(); ++i) {
    SCOPED_TRACE(i);
    RestartAndBuild();
    StartRun();
    Pending(53, "Datei nicht gefunden");
    situations[i]();
    EXPECT_TRUE(Dialogs().empty());
  }
}

}  // namespace
}  // namespace qz::test
