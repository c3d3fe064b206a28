// Loops: counting, while and until conditions, nesting, leaving, and the special
// loops over files, folders, registry keys and values, windows and text lines;
// each loop keeps its own state across event routines and timed waits.
#include "commands/loops/loops.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/flow/control_flow.h"
#include "commands/loops/loop_state.h"
#include "commands/loops/special_loops.h"
#include "core/calls/label_calls.h"
#include "core/run/dispatch.h"
#include "core/run/run_loop.h"
#include "core/state/target_window.h"
#include "core/support/shared_helpers.h"
#include "display/desktop/window_finder.h"
#include "services/sysvar_service.h"
#include "services/window_service.h"
#include "support/fake_desktop.h"
#include "support/flow_fixture.h"
#include "system/registry/registry_store.h"

namespace qz::test {
namespace {

constexpr int32_t kLoopTrigger = 14;  // a command whose handler the test gives

using Values = std::vector<std::string>;

class Loops : public FlowFixture {
 protected:
  Loops() {
    if (const char* home = std::getenv("QUAZOR_HOME")) savedHome_ = home;
    setenv("QUAZOR_HOME", tree_.MakeDir("home").c_str(), 1);
  }
  ~Loops() override {
    if (savedHome_) {
      setenv("QUAZOR_HOME", savedHome_->c_str(), 1);
    } else {
      unsetenv("QUAZOR_HOME");
    }
  }

  void Start(std::initializer_list<std::string> options) { Add(kLoopStartCommand, options); }
  void End(std::initializer_list<std::string> options = {}) { Add(kLoopEndCommand, options); }
  // A special loop of a kind over a parameter, with the variable v.
  void Special(int kind, const std::string& param) {
    Start({"Zv", "X" + std::to_string(kind), "P" + param});
  }
  // The values the marker saw of v in a loop of one kind.
  Values Walk(int kind, const std::string& param) {
    Special(kind, param);
    Mark("v");
    End();
    Mark();
    RunFrom(1);
    return values_;
  }
  // A command that ends the run-loop invocation the way a timed wait does; the
  // test continues the run from the next line as the end of the wait would.
  void WaitHere() {
    Dispatch().commands[kLoopTrigger] = [](clScriptLine&) {
      CurrentInvocation()->Exit = LineExit::kReturn;
      return 0;
    };
    Add(kLoopTrigger);
  }
  std::optional<int> Resume(int32_t line) { return RunFrom(line, runmode::kResume); }

  std::optional<std::string> savedHome_;
};

TEST_F(Loops, ACountingLoopTestsBeforeEachPassAndLeavesTheVariableBeyondTheEnd) {
  Start({"Z[i]", "S1", "E3"});
  Mark("i");
  End();
  Mark("i");
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(values_, (Values{"1", "2", "3", "4"}));
}

struct Counting {
  std::vector<std::string> options;
  Values values;
};

class CountingLoops : public Loops, public ::testing::WithParamInterface<Counting> {};

TEST_P(CountingLoops, RunTheirPasses) {
  clScriptLine& start = Add(kLoopStartCommand);
  for (const std::string& option : GetParam().options) {
    start.SetOption(option.substr(0, 1), option.substr(1), true);
  }
  Mark("i");
  End();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(values_, GetParam().values);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CountingLoops,
                         ::testing::Values(Counting{{"Zi", "S3", "E1", "W-1"}, {"3", "2", "1"}},
                                           Counting{{"Zi", "S1", "E0"}, {}},
                                           Counting{{"Zi", "S0", "E1", "W0.5"}, {"0", "0.5", "1"}},
                                           // Without S the first test compares 0 with the end.
                                           Counting{{"Zi", "E-1"}, {}},
                                           // A while condition alone; the body counts.
                                           Counting{{" 0"}, {}},
                                           // The condition is expanded before the counter moves on.
                                           Counting{{"Zi", "S1", "E9", " \"[i]\"<>\"3\"", "T"},
                                                    {"1", "2", "3"}}));

// Later passes of a loop whose bounds are plain numbers step the counter and
// read nothing else; each of these counts as a loop whose bounds read a
// variable counts. The marker shows i in the body, then after the loop.
struct KnownBoundsCase {
  std::vector<std::string> options;
  Values values;
};

class LoopsWithKnownBounds : public Loops, public ::testing::WithParamInterface<KnownBoundsCase> {};

TEST_P(LoopsWithKnownBounds, CountAsLoopsWhoseBoundsAreRead) {
  for (const bool read : {false, true}) {
    std::vector<std::string> options = GetParam().options;
    // The second loop takes its end and step from variables that hold them.
    for (std::string& option : options) {
      if (!read || (option[0] != 'E' && option[0] != 'W')) continue;
      const std::string name = option[0] == 'E' ? "ende" : "schritt";
      Set(name, option.substr(1));
      option = option.substr(0, 1) + "[" + name + "]";
    }
    clScriptLine& start = Add(kLoopStartCommand);
    for (const std::string& option : options) {
      start.SetOption(option.substr(0, 1), option.substr(1), true);
    }
    Mark("i");
    End();
    Mark("i");
  }
  EXPECT_EQ(RunFrom(1), 0);
  Values both = GetParam().values;
  both.insert(both.end(), GetParam().values.begin(), GetParam().values.end());
  EXPECT_EQ(values_, both);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LoopsWithKnownBounds,
    ::testing::Values(KnownBoundsCase{{"Zi", "S0", "E1", "W0.25"}, {"0", "0.25", "0.5", "0.75", "1", "1.25"}},
                      KnownBoundsCase{{"Zi", "S1", "E0", "W-0.5"}, {"1", "0.5", "0", "-0.5"}},
                      KnownBoundsCase{{"Zi", "S5", "E0", "W-2"}, {"5", "3", "1", "-1"}},
                      KnownBoundsCase{{"Zi", "S-2", "E1"}, {"-2", "-1", "0", "1", "2"}},
                      KnownBoundsCase{{"Zi", "S9", "E10", "W1"}, {"9", "10", "11"}}));

// A loop variable that the system-variable writer takes: each pass offers the
// counter to the writer (the start value, then the step added to a variable
// that does not exist, as its own value), and the counter read back is 0, so
// only the until condition ends the loop.
TEST_F(Loops, ACounterTheWriterTakesIsOfferedToItOnEveryPass) {
  Values offered;
  SysVars().SetSysVar = [&offered](const std::string& name, std::string& value, std::string&,
                                   std::string&) {
    if (name != "SYS") return false;
    offered.push_back(value);
    return true;
  };
  Start({"ZSys", "S1", "E3", "W2"});
  Set("n", "[n]+1");
  Mark("n");
  End({" [n]>=3"});
  Start({"Zi", "S1", "E3", "W0"});
  Set("m", "[m]+1");
  Mark("i");
  End({" [m]>=2"});
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(offered, (Values{"1", "2", "2"}));
  EXPECT_EQ(values_, (Values{"1", "2", "3", "1", "1"}));
}

// A writer that moves the counter of lines while a later pass steps the
// counter: the body goes on from where it moved it, and the loop end still goes
// back to the loop start.
TEST_F(Loops, AWriterThatMovesTheLineCounterLeavesTheLoopStartAsItStood) {
  int offers = 0;
  SysVars().SetSysVar = [&offers](const std::string& name, std::string&, std::string&,
                                  std::string&) {
    if (name != "SYS") return false;
    if (++offers == 2) qz::Run().gCurLine = 2;  // the next line is the marker
    return true;
  };
  Start({"ZSys", "S1", "E3"});  // 1
  Set("n", "[n]+1");            // 2
  Mark("n");                    // 3
  End({" [n]>=3"});             // 4
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(values_, (Values{"1", "1", "2", "3"}));
  EXPECT_EQ(offers, 4);  // every loop end went back to the loop start
}

// A stop asked for in the body ends the run after that line: the rest of the
// pass does not run.
TEST_F(Loops, AStopInTheBodyEndsTheRunAfterItsLine) {
  Dispatch().commands[kLoopTrigger] = [](clScriptLine&) {
    if (CurrentScript().Variables->GetVar("i") == "3") qz::Run().gStop = true;
    return 0;
  };
  Start({"Zi", "S1", "E9"});
  Add(kLoopTrigger);
  Mark("i");
  End();
  Mark("i");
  RunFrom(1);
  EXPECT_EQ(values_, (Values{"1", "2"}));
}

// An empty step is a step of 0: the counter stands still and only the until
// condition ends the loop; the end value, known after the first pass, does not
// make the step 1 again.
TEST_F(Loops, AnEmptyStepLeavesTheCounterWhereItIs) {
  Start({"Zi", "S1", "E3", "W"});
  Mark("i");
  Set("n", "[n]+1");
  End({" [n]>=3"});
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(values_, (Values{"1", "1", "1"}));
}

TEST_F(Loops, AWhileLoopEndsWhenItsConditionFails) {
  Set("i", "0");
  Start({" [i]<3"});
  Set("i", "[i]+1");
  Mark("i");
  End();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(values_, (Values{"1", "2", "3"}));
}

TEST_F(Loops, WithoutCounterAndConditionOnlyAnUntilConditionEndsTheLoop) {
  Set("i", "0");
  Start({});
  Set("i", "[i]+1");
  Mark("i");
  End({" [i]>=2"});
  Mark("i");
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(values_, (Values{"1", "2", "2"}));
}

TEST_F(Loops, TheBodyMayChangeTheCounter) {
  Start({"Zi", "S1", "E10"});
  Mark("i");
  Set("i", "[i]+4");
  End();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(values_, (Values{"1", "6"}));
}

TEST_F(Loops, NestedLoopsAndLeavingTheInnerOne) {
  Start({"Za", "S1", "E2"});            // 1
  Start({"Zb", "S1", "E3"});            // 2
  Mark("b");                            // 3
  Add(kLeaveCommand, {"B[b]=2", "S"});  // 4
  End();                                // 5
  Mark("a");                            // 6
  End();                                // 7
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(values_, (Values{"1", "2", "1", "1", "2", "2"}));
}

TEST_F(Loops, ARoutineLeftFromInsideItsLoopDoesNotCaptureTheCallersLoopEnd) {
  Start({"Zi", "S1", "E3"});        // 1
  Add(kCallCommand, {" Finde"});    // 2
  Mark("i");                        // 3
  End();                            // 4
  Add(kLeaveCommand, {"C"});        // 5
  Label("Finde");                   // 6
  Start({"Zj", "S1", "E5"});        // 7
  Add(kReturnCommand, {" [j]=2"});  // 8
  End();                            // 9
  Add(kReturnCommand);              // 10
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(values_, (Values{"1", "2", "3"}));
}

// A loop end goes back to the loop start that ran last at its own call level:
// a second loop end in the body continues the loop, also when the body called a
// routine without loops of its own before; an until condition that holds ends
// the loop at either loop end.
TEST_F(Loops, ALoopEndInTheBodyGoesBackToTheLoopStartThatRanLast) {
  Start({"Zi", "S1", "E4"});     // 1
  Add(kCallCommand, {" Leer"});  // 2
  Add(kIfCommand, {" [i]=2"});   // 3
  End();                         // 4
  Add(kEndIfCommand);            // 5
  Mark("i");                     // 6
  End({" [i]=3"});               // 7
  Mark("i");                     // 8
  Add(kLeaveCommand, {"C"});     // 9
  Label("Leer");                 // 10
  Add(kReturnCommand);           // 11
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(values_, (Values{"1", "3", "3"}));
}

// A loop start remembered in a routine is dropped once the routine has returned:
// neither the caller's loop end nor a loop end in the next routine the caller
// calls goes back to it.
TEST_F(Loops, AStartRememberedByARoutineThatReturnedIsForgotten) {
  Label("Ende");                  // 1
  End();                          // 2: no loop start counts back from here
  Mark("j");                      // 3
  Add(kReturnCommand);            // 4
  Start({"Zi", "S1", "E2"});      // 5
  Add(kCallCommand, {" Innen"});  // 6
  Add(kCallCommand, {" Ende"});   // 7
  Mark("i");                      // 8
  End();                          // 9
  Add(kLeaveCommand, {"C"});      // 10
  Label("Innen");                 // 11
  Start({"Zj", "S1", "E9"});      // 12
  Add(kReturnCommand);            // 13
  End();                          // 14
  EXPECT_EQ(RunFrom(5), 0);
  EXPECT_EQ(values_, (Values{"1", "1", "1", "2"}));
  EXPECT_EQ(executed_, (std::vector<int32_t>{3, 8, 3, 8}));
}

// A loop end without an until condition runs its loop start at once; one whose
// until condition never holds leaves the start to the run loop. Each loop gives
// the same passes with the same values and lines both ways, over enough passes
// that the run loop's look at the clock falls on the loop's lines too; and after
// each pass of a loop start, wherever it ran, the same line counter, pending
// error and variables, byte for byte, the same boxes and the same variables at
// the end (the loop variable after the loop and after a jump out of it).
TEST_F(Loops, ALoopEndRunningItsStartAtOnceLoopsAsTheRunLoopWould) {
  struct Row {
    const char* what;
    std::function<void(const std::function<void()>& end)> build;
  };
  // Counts the passes in n and leaves the loop after the 60th: a body that
  // keeps its counter from moving on still ends.
  const auto leaveAfterSixty = [this] {
    Set("n", "[n]+1");
    Add(kLeaveCommand, {"B[n]>60", "S"});
  };
  // The line a test edits while the loop runs: the one the trigger's variable
  // names, edited on the pass whose counter holds the value given.
  const auto editAt = [this](const std::string& when, std::function<void(clScriptLine&)> edit) {
    Dispatch().commands[kLoopTrigger] = [when, edit](clScriptLine&) {
      if (CurrentScript().Variables->GetVar("i") == when) edit(*CurrentScript().Cmd(1));
      return 0;
    };
    Add(kLoopTrigger);
  };
  const Row rows[] = {
      {"counting up",
       [this](const std::function<void()>& end) {
         Start({"Zi", "S1", "E40"});
         Mark("i");
         end();
         Mark("i");
       }},
      {"counting down in steps",
       [this](const std::function<void()>& end) {
         Start({"Zi", "S90", "E1", "W-3"});
         Mark("i");
         end();
       }},
      {"bounds read from variables",
       [this](const std::function<void()>& end) {
         Set("n", "37");
         Set("w", "2");
         Start({"Zi", "S1", "E[n]", "W[w]"});
         Mark("i");
         Set("n", "[n]+1");
         end();
       }},
      {"a counter named with blanks around it",
       [this](const std::function<void()>& end) {
         Start({"Z i ", "S1", "E40"});
         Mark("i");
         end();
       }},
      {"counting in steps that are not whole",
       [this](const std::function<void()>& end) {
         Start({"Zi", "S1", "E20", "W0.5"});
         Mark("i");
         end();
       }},
      {"a body that moves the counter",
       [this](const std::function<void()>& end) {
         Start({"Zi", "S1", "E90"});
         Mark("i");
         Set("i", "[i]+2");
         end();
       }},
      {"a body that makes the counter a text",
       [this, leaveAfterSixty](const std::function<void()>& end) {
         Start({"Zi", "S1", "E40"});
         Mark("i");
         Add(kIfCommand, {" [i]=12"});
         Add(kAssign, {" abc", "=i"});
         Add(kEndIfCommand);
         leaveAfterSixty();
         end();
         Mark("i");
       }},
      {"a step that overflows",
       [this, leaveAfterSixty](const std::function<void()>& end) {
         Start({"Zi", "S1E308", "E1E308", "W1E308"});
         Mark("i");
         leaveAfterSixty();
         end();
         Mark("i");
       }},
      {"a counter emptied in the body",
       [this, leaveAfterSixty](const std::function<void()>& end) {
         Start({"Zi", "S1", "E40"});
         Mark("i");
         Add(kIfCommand, {" [i]=15"});
         Add(kAssign, {" ", "=i"});
         Add(kEndIfCommand);
         leaveAfterSixty();
         end();
         Mark("i");
       }},
      {"the end edited in the body",
       [this, editAt](const std::function<void()>& end) {
         Start({"Zi", "S1", "E40"});
         Mark("i");
         editAt("9", [](clScriptLine& start) { start.SetOption("E", "25"); });
         end();
         Mark("i");
       }},
      {"a step added in the body",
       [this, editAt](const std::function<void()>& end) {
         Start({"Zi", "S1", "E60"});
         Mark("i");
         editAt("9", [](clScriptLine& start) { start.SetOption("W", "3", true); });
         end();
         Mark("i");
       }},
      {"the loop start switched off in the body",
       [this, editAt](const std::function<void()>& end) {
         Start({"Zi", "S1", "E40"});
         Mark("i");
         editAt("14", [](clScriptLine& start) { start.Flags = lineflag::kSwitchedOff; });
         end();
         Mark("i");
       }},
      {"the loop start made a marker in the body",
       [this, editAt](const std::function<void()>& end) {
         Start({"Zi", "S1", "E40"});
         Mark("i");
         editAt("14", [](clScriptLine& start) { start.Command = kMark; });
         end();
         Mark("i");
       }},
      {"a while condition",
       [this](const std::function<void()>& end) {
         Set("k", "0");
         Start({" [k]<45"});
         Set("k", "[k]+1");
         Mark("k");
         end();
       }},
      {"nested loops",
       [this](const std::function<void()>& end) {
         Start({"Za", "S1", "E6"});
         Start({"Zb", "S1", "E7"});
         Mark("b");
         end();
         Mark("a");
         end();
       }},
      {"nested loops on the same variable",
       [this](const std::function<void()>& end) {
         Start({"Zi", "S1", "E30"});
         Mark("i");
         Start({"Zi", "S[i]", "E40"});
         Mark("i");
         end();
         Mark("i");
         end();
         Mark("i");
       }},
      {"a second loop end in the body",
       [this](const std::function<void()>& end) {
         Start({"Zi", "S1", "E40"});
         Add(kIfCommand, {" [i]<20"});
         Mark("i");
         end();
         Add(kEndIfCommand);
         Mark("i");
         end();
       }},
      {"left from the body",
       [this](const std::function<void()>& end) {
         Start({"Zi", "S1", "E100"});
         Mark("i");
         Add(kLeaveCommand, {"B[i]=37", "S"});
         end();
         Mark("i");
       }},
      {"a jump out of the body",
       [this](const std::function<void()>& end) {
         Start({"Zi", "S1", "E100"});
         Mark("i");
         Add(kIfCommand, {" [i]=33"});
         Add(kCallCommand, {" Raus", "P"});
         Add(kEndIfCommand);
         end();
         Label("Raus");
         Mark("i");
       }},
      {"a stop asked for in the body",
       [this](const std::function<void()>& end) {
         Dispatch().commands[kLoopTrigger] = [](clScriptLine&) {
           if (CurrentScript().Variables->GetVar("i") == "29") qz::Run().gStop = true;
           return 0;
         };
         Start({"Zi", "S1", "E100"});
         Mark("i");
         Add(kLoopTrigger);
         end();
       }},
      {"a routine with a loop of its own",
       [this](const std::function<void()>& end) {
         Start({"Zi", "S1", "E20"});
         Add(kCallCommand, {" Innen"});
         Mark("i");
         end();
         Add(kLeaveCommand, {"C"});
         Label("Innen");
         Start({"Zj", "S1", "E3"});
         Mark("j");
         end();
         Add(kReturnCommand);
       }},
      {"a text loop",
       [this](const std::function<void()>& end) {
         std::string text;
         for (int line = 1; line <= 40; ++line) text += "z" + std::to_string(line) + "\r\n";
         Add(kAssign, {" " + text, "=t"});
         Start({"Zv", "X7", "P[t]"});
         Mark("v");
         end();
       }},
  };
  for (const Row& row : rows) {
    struct Outcome {
      std::optional<int> exit;
      Values values;
      std::vector<int32_t> lines;
      // After each loop start's pass: the counter of lines, the pending error
      // and the variables.
      Values passes;
      std::string variables;
      Values boxes;
    };
    Outcome outcomes[2];
    for (const bool untilCondition : {false, true}) {
      FreshRuntime();
      Register();
      values_.clear();
      Outcome& outcome = outcomes[untilCondition ? 1 : 0];
      // A pass of a loop start ends where the next line to run is no loop
      // start: after the loop end that ran it at once, or after the start.
      const auto notePass = [&outcome] {
        const RunState& run = qz::Run();
        const clScriptLine* next = CurrentScript().Cmd(run.gCurLine + 1);
        if (next && next->Command == kLoopStartCommand) return;
        outcome.passes.push_back(std::to_string(run.gCurLine) + "|" +
                                 std::to_string(run.gError.number) + "|" + run.gError.text + "|" +
                                 CurrentScript().Variables->Serialized());
      };
      Dispatch().commands[kLoopStartCommand] = [notePass](clScriptLine& line) {
        LoopStartCmd(line);
        notePass();
        return 0;
      };
      Dispatch().commands[kLoopEndCommand] = [notePass](clScriptLine& line) {
        LoopEndCmd(line);
        notePass();
        return 0;
      };
      row.build([this, untilCondition] {
        if (untilCondition) {
          End({" 1=0"});
        } else {
          End();
        }
      });
      outcome.exit = RunFrom(1);
      outcome.values = values_;
      outcome.lines = executed_;
      outcome.variables = CurrentScript().Variables->Serialized();
      for (const DialogEntry& box : Dialogs()) {
        outcome.boxes.push_back(box.kind + "|" + box.title + "|" + box.text + "|" + box.buttons);
      }
    }
    EXPECT_GT(outcomes[0].values.size(), 10u) << row.what;
    EXPECT_EQ(outcomes[0].exit, outcomes[1].exit) << row.what;
    EXPECT_EQ(outcomes[0].values, outcomes[1].values) << row.what;
    EXPECT_EQ(outcomes[0].lines, outcomes[1].lines) << row.what;
    EXPECT_EQ(outcomes[0].passes, outcomes[1].passes) << row.what;
    EXPECT_EQ(outcomes[0].variables, outcomes[1].variables) << row.what;
    EXPECT_EQ(outcomes[0].boxes, outcomes[1].boxes) << row.what;
  }
}

// The pairing of loop starts and ends follows lines that change while the script
// runs: a loop end switched off in the body lets the loop run on to the next one.
TEST_F(Loops, LoopsFollowLinesChangedWhileTheScriptRuns) {
  Dispatch().commands[kLoopTrigger] = [](clScriptLine&) {
    CurrentScript().Cmd(4)->Flags = lineflag::kSwitchedOff;
    return 0;
  };
  Start({"Zi", "S1", "E2"});  // 1
  Mark("i");                  // 2
  Add(kLoopTrigger);          // 3
  End();                      // 4: switched off during the first pass
  Mark("i");                  // 5
  End();                      // 6
  Add(kLeaveCommand, {"C"});  // 7
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(values_, (Values{"1", "1", "2", "2"}));
}

// A loop start line edited while the loop runs: by the body between two passes,
// or while a pass reads its options (the end value reads a category whose reader
// edits the line). Each pass reads the options the line has at that moment.
struct LineEdit {
  std::vector<std::string> options;  // of the loop start, line 1
  bool whileRead = false;            // the edit comes from the end value's reader
  std::string when;                  // the value of i that triggers the edit
  std::string option;                // the option set: its name, then its value
  Values values;                     // i in the body, then i after the loop
};

class LoopStartEdits : public Loops, public ::testing::WithParamInterface<LineEdit> {};

TEST_P(LoopStartEdits, TakeEffectOnTheNextOptionRead) {
  const LineEdit& edit = GetParam();
  const auto editLine = [edit] {
    if (CurrentScript().Variables->GetVar("i") != edit.when) return;
    CurrentScript().Cmd(1)->SetOption(edit.option.substr(0, 1), edit.option.substr(1));
  };
  Dispatch().categories["PROBE"] = [editLine](CategoryQuery&) -> std::string {
    editLine();
    return "9";
  };
  Dispatch().commands[kLoopTrigger] = [editLine](clScriptLine&) {
    editLine();
    return 0;
  };
  clScriptLine& start = Add(kLoopStartCommand);
  for (const std::string& option : edit.options) {
    start.SetOption(option.substr(0, 1), option.substr(1), true);
  }
  Mark("i");
  if (!edit.whileRead) Add(kLoopTrigger);
  End();
  Mark("i");
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(values_, edit.values);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, LoopStartEdits,
    ::testing::Values(
        LineEdit{{"Zi", "S1", "E9"}, false, "2", "E3", {"1", "2", "3", "4"}},
        LineEdit{{"Zi", "S1", "E9", "W1"}, false, "3", "W3", {"1", "2", "3", "6", "9", "12"}},
        // The body adds a while condition (expanded before the counter moves on).
        LineEdit{{"Zi", "S1", "E9"}, false, "2", " [i]<5", {"1", "2", "3", "4", "5", "6"}},
        // The body switches to another counter, which starts at 1 (read as 0).
        LineEdit{{"Zi", "S1", "E4"}, false, "3", "Zj", {"1", "2", "3", "3", "3", "3", "3", "3"}},
        // The reader turns the step round before the pass reads it: the counter
        // goes back, below the end value, which ends the loop.
        LineEdit{{"Zi", "S1", "E[Qz.PROBE.WERT]", "W1"}, true, "3", "W-1", {"1", "2", "3", "2"}},
        // The reader adds a step that the same pass reads.
        LineEdit{{"Zi", "S1", "E[Qz.PROBE.WERT]"}, true, "2", "W4", {"1", "2", "6", "10"}},
        // The reader switches to another counter while the pass reads its end:
        // that pass still steps the counter it started with, the next ones the
        // new one.
        LineEdit{{"Zi", "S1", "E[Qz.PROBE.WERT]"},
                 true,
                 "2",
                 "Zj",
                 {"1", "2", "3", "3", "3", "3", "3", "3", "3", "3", "3", "3", "3"}}));

// A counter that an event routine changes between two passes is read again by
// the next pass.
TEST_F(Loops, TheNextPassReadsACounterAnEventRoutineChanged) {
  Dispatch().commands[kLoopTrigger] = [](clScriptLine&) {
    int16_t mode = 2;
    if (CurrentScript().Variables->GetVar("i") == "1") CallEventLabel("Ereignis", mode, true);
    return 0;
  };
  Start({"Zi", "S1", "E9"});  // 1
  Mark("i");                  // 2
  Add(kLoopTrigger);          // 3
  End();                      // 4
  Add(kLeaveCommand, {"C"});  // 5
  Label("Ereignis");          // 6
  Set("i", "7");              // 7
  Add(kReturnCommand);        // 8
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(values_, (Values{"1", "8", "9"}));
}

TEST_F(Loops, ALoopEndWithoutStartAndAStartWithoutEndGoOn) {
  End();
  Mark();
  Start({"Zi", "S1", "E0"});
  Mark();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, (std::vector<int32_t>{2, 4}));
}

TEST_F(Loops, SwitchedOffLoopLinesDoNotCount) {
  Start({"Zi", "S1", "E2"});
  Add(kLoopStartCommand, {"Zj", "S1", "E0"}).Flags = lineflag::kSwitchedOff;
  Mark("i");
  Add(kLoopEndCommand).Flags = lineflag::kSwitchedOff;
  End();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(values_, (Values{"1", "2"}));
}

TEST_F(Loops, ALoopFarDownALongScriptStillLoops) {
  for (int i = 0; i < 40000; ++i) Add(21);
  Start({"Zi", "S1", "E3"});
  Mark("i");
  End();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(values_, (Values{"1", "2", "3"}));
}

// --- Special loops ---

TEST_F(Loops, FileLoopsGiveNamesWithoutTheFolder) {
  tree_.Write("d/b.txt", "");
  tree_.Write("d/a.TXT", "");
  tree_.Write("d/c.doc", "");
  tree_.MakeDir("d/unter.txt");
  tree_.MakeDir("d/.versteckt");
  EXPECT_EQ(Walk(loopkind::kFiles, tree_.Path("d") + "/*.txt"), (Values{"a.TXT", "b.txt"}));
  values_.clear();
  FreshRuntime();
  Register();
  EXPECT_EQ(Walk(loopkind::kFolders, tree_.Path("d") + "\\*"), (Values{"unter.txt"}));
  values_.clear();
  FreshRuntime();
  Register();
  EXPECT_EQ(Walk(loopkind::kFilesAndFolders, tree_.Path("d") + "/*.txt"),
            (Values{"a.TXT", "b.txt", "unter.txt"}));
}

TEST_F(Loops, AFileLoopThatMatchesNothingRunsNoPass) {
  tree_.Write("d/a.doc", "");
  EXPECT_TRUE(Walk(loopkind::kFiles, tree_.Path("d") + "/*.txt").empty());
  values_.clear();
  FreshRuntime();
  Register();
  EXPECT_TRUE(Walk(loopkind::kFiles, tree_.Path("fehlt") + "/*").empty());
}

TEST_F(Loops, ALoopThatDeletesTheFilesItWalksSeesEachRemainingFileOnce) {
  for (const char* name : {"a", "b", "c", "d"}) tree_.Write(std::string("d/") + name, "");
  Dispatch().commands[kLoopTrigger] = [this](clScriptLine&) {
    std::filesystem::remove(tree_.Path("d/" + Var("v")));
    std::filesystem::remove(tree_.Path("d/c"));
    return 0;
  };
  Special(loopkind::kFiles, tree_.Path("d") + "/*");
  Mark("v");
  Add(kLoopTrigger);
  End();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(values_, (Values{"a", "b", "d"}));
  EXPECT_TRUE(std::filesystem::is_empty(tree_.Path("d")));
}

TEST_F(Loops, AnEventRoutineWithItsOwnFileLoopLeavesTheInterruptedLoopAlone) {
  tree_.Write("aussen/1", "");
  tree_.Write("aussen/2", "");
  tree_.Write("innen/x", "");
  Dispatch().commands[kLoopTrigger] = [](clScriptLine&) {
    int16_t mode = 2;  // runs also while the same routine ran before
    CallEventLabel("Ereignis", mode, true);
    return 0;
  };
  Special(loopkind::kFiles, tree_.Path("aussen") + "/*");  // 1
  Mark("v");                                               // 2
  Add(kLoopTrigger);                                       // 3
  End();                                                   // 4
  Add(kLeaveCommand, {"C"});                               // 5
  Label("Ereignis");                                       // 6
  Special(loopkind::kFiles, tree_.Path("innen") + "/*");   // 7
  Mark("v");                                               // 8
  End();                                                   // 9
  Add(kReturnCommand);                                     // 10
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(values_, (Values{"1", "x", "2", "x"}));
}

TEST_F(Loops, FileAndTextLoopsGoOnAfterATimedWaitInTheirBody) {
  tree_.Write("d/1", "");
  tree_.Write("d/2", "");
  Special(loopkind::kFiles, tree_.Path("d") + "/*");  // 1
  Start({"Zz", "X7", "Peins^Mzwei"});                 // 2
  Mark("v");                                          // 3
  Mark("z");                                          // 4
  WaitHere();                                         // 5
  End();                                              // 6
  End();                                              // 7
  Mark();                                             // 8
  EXPECT_EQ(RunFrom(1), std::nullopt);
  for (int wait = 0; wait < 3; ++wait) EXPECT_EQ(Resume(6), std::nullopt);
  EXPECT_EQ(Resume(6), 0);
  EXPECT_EQ(values_, (Values{"1", "eins", "1", "zwei", "2", "eins", "2", "zwei"}));
  EXPECT_EQ(executed_.back(), 8);
}

TEST_F(Loops, TextLoopsGiveEachLineUntilAnEmptyOne) {
  EXPECT_EQ(Walk(loopkind::kTextLines, "eins^Mzwei^Mdrei"), (Values{"eins", "zwei", "drei"}));
  values_.clear();
  FreshRuntime();
  Register();
  EXPECT_EQ(Walk(loopkind::kTextLines, "eins^M^Mdrei"), (Values{"eins"}));
  values_.clear();
  FreshRuntime();
  Register();
  EXPECT_TRUE(Walk(loopkind::kTextLines, "").empty());
}

TEST_F(Loops, RegistryLoopsWalkSubkeysAndValues) {
  ASSERT_TRUE(CreateRegKey(regroot::kCurrentUser, "Software\\Firma\\Beta"));
  ASSERT_TRUE(CreateRegKey(regroot::kCurrentUser, "Software\\Firma\\alpha"));
  ASSERT_TRUE(WriteRegValue(regroot::kCurrentUser, "Software\\Firma", "", regtype::kString, "x"));
  ASSERT_TRUE(
      WriteRegValue(regroot::kCurrentUser, "Software\\Firma", "Zahl", regtype::kDword, "7"));
  EXPECT_EQ(Walk(loopkind::kSubkeys, "HCU\\Software\\Firma"), (Values{"alpha", "Beta"}));
  values_.clear();
  FreshRuntime();
  Register();
  EXPECT_EQ(Walk(loopkind::kValues, "HCU/Software/Firma/"), (Values{"(Standard)", "Zahl"}));
  values_.clear();
  FreshRuntime();
  Register();
  EXPECT_TRUE(Walk(loopkind::kSubkeys, "HCU\\Software\\Fehlt").empty());
}

TEST_F(Loops, AnUnknownKindRunsNoPassAndEmptiesTheVariable) {
  Set("v", "1");
  Special(9, "x");
  Mark("v");
  End();
  Mark("v");
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(values_, Values{""});
}

// The window search is one for the program; two window loops that take turns
// each still see every window once.
TEST_F(Loops, WindowLoopsThatInterruptEachOtherEachSeeEveryWindow) {
  const std::vector<std::string> windows = {"Editor", "Rechner", "Editor 2"};
  size_t position = 0;
  std::string pattern;
  Windows().FindTargetWindow = [&](const std::string& wanted, bool& next) {
    if (!next || wanted != pattern) position = 0;
    pattern = wanted;
    while (position < windows.size()) {
      const std::string& title = windows[position++];
      if (title.starts_with(wanted.substr(0, wanted.size() - 1))) return title;
    }
    return std::string();
  };
  LoopInstance outer;
  LoopInstance inner;
  Values seen;
  seen.push_back(SpecialLoopItem(loopkind::kWindows, "Ed*", outer, true));
  seen.push_back(SpecialLoopItem(loopkind::kWindows, "*", inner, true));
  seen.push_back(SpecialLoopItem(loopkind::kWindows, "*", inner, false));
  seen.push_back(SpecialLoopItem(loopkind::kWindows, "Ed*", outer, false));
  seen.push_back(SpecialLoopItem(loopkind::kWindows, "Ed*", outer, false));
  seen.push_back(SpecialLoopItem(loopkind::kWindows, "*", inner, false));
  seen.push_back(SpecialLoopItem(loopkind::kWindows, "*", inner, false));
  EXPECT_EQ(seen, (Values{"Editor", "Editor", "Rechner", "Editor 2", "", "Editor 2", ""}));
}

// A "#" search names one window, which has no next one: the loop makes one
// pass, and a window loop starts from no window found.
TEST_F(Loops, AWindowLoopOverAKeyedSearchMakesOnePass) {
  auto desktop = std::make_unique<FakeDesktop>();
  FakeWindow calculator;
  calculator.id = 300;
  calculator.title = "Rechner";
  calculator.className = "XCalc";
  desktop->Add(calculator);
  InstallDesktop(std::move(desktop));
  RegisterWindowFinder();
  gTargetWnd() = 77;
  EXPECT_EQ(Walk(loopkind::kWindows, "#KLASSE=xcalc"), (Values{"Rechner"}));
  EXPECT_EQ(gTargetWnd(), 300);
}

}  // namespace
}  // namespace qz::test
