// Waits in real runs: a timed wait inside a loop, waits in the main flow and in
// an event routine pending at once, the program living on its timers while a
// wait is pending or after an endless wait, a wait inside a call of an event
// routine, a stop while the main flow waits, a date that is none, and a window
// that never appears. Scripts report through a trace variable shown in a box, or
// through the exit code.
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

// Shows the trace in a box titled "Spur".
std::string ShowWaitTrace() { return Line("3", {" [t]", "TSpur"}); }
std::string Wait(std::initializer_list<std::string> options) { return Line("31", options); }
// Runs the label every given seconds from a script timer; "0" stops it.
std::string EveryTimer(const std::string& label, const std::string& seconds) {
  return Line("44", {" " + label, "I", "V" + seconds, "S"});
}

class WaitRun : public ::testing::Test {
 protected:
  ScriptRun RunScript(const std::vector<std::string>& lines) {
    const auto start = std::chrono::steady_clock::now();
    ScriptRun run = harness_.RunLines(lines);
    took_ = std::chrono::steady_clock::now() - start;
    return run;
  }
  std::string TraceOf(const ScriptRun& run) {
    for (const DialogEntry& box : run.dialogs) {
      if (box.title == "Spur") return box.text;
    }
    ADD_FAILURE() << "no trace box; stderr: " << run.err;
    return {};
  }

  ScriptHarness harness_;
  std::chrono::steady_clock::duration took_{};
};

TEST_F(WaitRun, ATimedWaitInsideALoopContinuesTheLoop) {
  const ScriptRun run = RunScript({
      Line("33", {"Zi", "S1", "E3"}),
      Trace("[i]"),
      Wait({"P0.05"}),
      Trace("w"),
      Line("34"),
      Trace("fertig"),
      ShowWaitTrace(),
      End(),
  });
  EXPECT_EQ(TraceOf(run), "1;w;2;w;3;w;fertig;");
  EXPECT_EQ(run.exitCode, 0);
}

TEST_F(WaitRun, WaitsInAnEventRoutineAndInTheMainFlowAreBothResumed) {
  const ScriptRun run = RunScript({
      EveryTimer("Tick", "0.05"),
      Trace("m1"),
      Wait({"P0.6"}),
      Trace("m2"),
      ShowWaitTrace(),
      End(),
      Label("Tick"),
      EveryTimer("Tick", "0"),
      Trace("r1"),
      Wait({"P0.1"}),
      Trace("r2"),
      Return(),
  });
  EXPECT_EQ(TraceOf(run), "m1;r1;r2;m2;");
}

// The traced values that start with the prefix, in their order.
std::vector<std::string> TracedWith(const std::string& trace, char prefix) {
  std::vector<std::string> values;
  size_t start = 0;
  for (size_t end; (end = trace.find(';', start)) != std::string::npos; start = end + 1) {
    if (end > start && trace[start] == prefix) values.push_back(trace.substr(start, end - start));
  }
  return values;
}

TEST_F(WaitRun, AWaitInsideACallOfAnEventRoutineKeepsBothFlowsOnTheirLines) {
  const ScriptRun run = RunScript({
      EveryTimer("Tick", "0.05"),
      Line("33", {"Zi", "S1", "E8"}),
      Trace("m[i]"),
      Wait({"P0.1", "B"}),
      Line("34"),
      ShowWaitTrace(),
      End(),
      Label("Tick"),
      EveryTimer("Tick", "0"),
      Trace("r1"),
      Line("44", {" Warten"}),
      Trace("r3"),
      Return(),
      Label("Warten"),
      Wait({"P0.2"}),
      Trace("r2"),
      Return(),
  });
  const std::string trace = TraceOf(run);
  EXPECT_EQ(TracedWith(trace, 'm'),
            (std::vector<std::string>{"m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8"}))
      << trace;
  EXPECT_EQ(TracedWith(trace, 'r'), (std::vector<std::string>{"r1", "r2", "r3"})) << trace;
}

TEST_F(WaitRun, TheProgramLivesOnItsTimersWhileTheMainFlowWaits) {
  const ScriptRun run = RunScript({
      EveryTimer("Tick", "0.05"),
      Wait({"P20"}),
      ExitCode("1"),
      End(),
      Label("Tick"),
      ExitCode("7"),
      End(),
  });
  EXPECT_EQ(run.exitCode, 7) << run.err;
  EXPECT_LT(took_, std::chrono::seconds(10));
}

// After an endless wait the program lives on its script timers until a routine
// ends it, or ends when no timer is left that could run a label.
TEST_F(WaitRun, AnEndlessWaitLivesOnTheScriptTimers) {
  struct Case {
    const char* name;
    std::string timer;                 // the line that starts the timer "Tick"
    std::vector<std::string> routine;  // the lines of "Tick"
    int exitCode;
  };
  const Case cases[] = {
      {"a routine ends the program",
       EveryTimer("Tick", "0.1"),
       {Trace("tick"), ShowWaitTrace(), ExitCode("7"), End()},
       7},
      {"the routine stops the last timer",
       EveryTimer("Tick", "0.05"),
       {EveryTimer("Tick", "0"), Trace("tick"), ShowWaitTrace(), ExitCode("8"), Return()},
       8},
      {"a timer that runs once",
       Line("44", {" Tick", "I", "V0.05"}),
       {Trace("tick"), ShowWaitTrace(), ExitCode("9"), Return()},
       9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = {c.timer, Wait({"E"}), ExitCode("1"), End(), Label("Tick")};
    lines.insert(lines.end(), c.routine.begin(), c.routine.end());
    const ScriptRun run = RunScript(lines);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(TraceOf(run), "tick;");
  }
}

TEST_F(WaitRun, AStopInARoutineWhileTheMainFlowWaitsEndsTheProgram) {
  // The error label of the first poll makes an endless wait, which a routine may
  // not: the run stops, and the main flow's wait can never end.
  const ScriptRun run = RunScript({
      ExitCode("5"),
      Wait({"Dkein Datum", "P30"}),
      ExitCode("1"),
      End(),
      Label("Laufzeitfehler"),
      Wait({"E"}),
      Return(),
  });
  EXPECT_EQ(run.exitCode, 5) << run.err;
  ASSERT_FALSE(run.dialogs.empty());
  EXPECT_EQ(run.dialogs[0].title, "Fehler!");
  EXPECT_LT(took_, std::chrono::seconds(10));
}

TEST_F(WaitRun, ADateThatIsNoneIsReportedAtEveryPollUntilTheErrorLabelEndsTheRun) {
  harness_.SetAnswers({"Wiederholen", "Wiederholen", "Wiederholen"});
  const ScriptRun run = RunScript({
      Calculate("n", "0"),
      Wait({"Dkein Datum"}),
      ExitCode("1"),
      End(),
      Label("Laufzeitfehler"),
      Calculate("n", "[n]+1"),
      Line("29", {" [n]=3"}),
      ExitCode("[n]"),
      End(),
      Line("18"),
      Return(),
  });
  EXPECT_EQ(run.exitCode, 3) << run.err;
  // The error box follows the error label, which ends the run at its third call.
  ASSERT_EQ(run.dialogs.size(), 2u);
  for (const DialogEntry& box : run.dialogs) {
    EXPECT_EQ(box.title, "Ungültige Daumsangabe");
    EXPECT_EQ(box.text.rfind("Ungültige Datumsangabe kein Datum", 0), 0u) << box.text;
  }
}

// The box of a date or time that is none: Abbrechen ends the run, Ignorieren
// ends the wait, Wiederholen asks again; busy and timed waits alike.
TEST_F(WaitRun, TheBoxOfABadDateOrTimeEndsTheRunOrTheWaitOrAsksAgain) {
  struct Case {
    std::vector<std::string> wait;  // the wait's options
    std::vector<std::string> answers;
    std::string title;  // of every box
    const char* trace;  // nullptr: the run ended in the box
  };
  const std::string badDate = "Ungültige Daumsangabe";
  const std::string badTime = "Ungültige Zeitangabe";
  const Case cases[] = {
      {{"Dquatsch", "B"}, {"Abbrechen"}, badDate, nullptr},
      {{"Dquatsch"}, {"Abbrechen"}, badDate, nullptr},
      {{"Tquatsch", "B"}, {"Abbrechen"}, badTime, nullptr},
      {{"Tquatsch"}, {"Abbrechen"}, badTime, nullptr},
      {{"Dquatsch", "B"}, {"Ignorieren"}, badDate, "weiter;"},
      {{"Dquatsch"}, {"Wiederholen", "Wiederholen", "Ignorieren"}, badDate, "weiter;"},
      {{"Tquatsch", "B"}, {"Wiederholen", "Ignorieren"}, badTime, "weiter;"},
      {{"D", "B"}, {"Ignorieren"}, badDate, "weiter;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wait.front() + " / " + c.answers.front());
    harness_.SetAnswers(c.answers);
    std::string waitLine = Line("31");
    for (const std::string& option : c.wait) waitLine += "\t" + option;
    const ScriptRun run = RunScript({
        ExitCode("6"),
        waitLine,
        Trace("weiter"),
        ShowWaitTrace(),
        ExitCode("1"),
        End(),
    });
    ASSERT_EQ(run.dialogs.size(), c.answers.size() + (c.trace ? 1 : 0)) << run.err;
    for (size_t k = 0; k < c.answers.size(); ++k) {
      EXPECT_EQ(run.dialogs[k].title, c.title);
      EXPECT_EQ(run.dialogs[k].answer, c.answers[k]);
    }
    if (c.trace) {
      EXPECT_EQ(TraceOf(run), c.trace);
      EXPECT_EQ(run.exitCode, 1);
    } else {
      EXPECT_NE(run.exitCode, 1);
    }
    EXPECT_LT(took_, std::chrono::seconds(10));
  }
}

TEST_F(WaitRun, AWindowThatNeverAppearsWaitsUntilAnotherTestIsMet) {
  const ScriptRun run = RunScript({
      Wait({"CRechner*", "P0.2"}),
      Wait({"L", "CRechner*", "B"}),  // no such window: over at once
      ExitCode("4"),
      End(),
  });
  EXPECT_EQ(run.exitCode, 4) << run.err;
  EXPECT_TRUE(run.dialogs.empty());
}

}  // namespace
}  // namespace qz::test
