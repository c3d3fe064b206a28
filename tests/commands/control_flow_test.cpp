// IF blocks, the leave-and-end command, calls, jumps, returns and event timers,
// run with the real commands.
#include "commands/flow/control_flow.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/loops/loops.h"
#include "commands/variables/script_timer.h"
#include "core/run/dispatch.h"
#include "core/run/return_stack.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "platform/text/number.h"
#include "services/system_service.h"
#include "support/flow_fixture.h"

namespace qz::test {
namespace {

constexpr int32_t kTrigger = 14;  // a command whose handler the test gives
constexpr int16_t kEndLastLine = 7;
constexpr int16_t kEndByCommand = 2;

using Lines = std::vector<int32_t>;

class ControlFlow : public FlowFixture {
 protected:
  void If(const std::string& condition) { Add(kIfCommand, {" " + condition}); }
  void Else(const std::string& condition = {}) {
    if (condition.empty()) {
      Add(kElseCommand);
    } else {
      Add(kElseCommand, {" " + condition});
    }
  }
  void End() { Add(kEndIfCommand); }
  void EndScript() { Add(kLeaveCommand, {"C"}); }
  void Call(const std::string& label, std::initializer_list<std::string> more = {}) {
    clScriptLine& line = Add(kCallCommand, {" " + label});
    for (const std::string& option : more) line.SetOption(option.substr(0, 1), option.substr(1));
  }
  void Return(std::initializer_list<std::string> options = {}) { Add(kReturnCommand, options); }
};

// --- IF, ELSE and END ---

struct Branches {
  const char* ifCondition;
  const char* elseIfCondition;
  Lines executed;
};

class IfBranches : public ControlFlow, public ::testing::WithParamInterface<Branches> {};

TEST_P(IfBranches, TheFirstTrueBranchRunsAndExecutionGoesOnAfterEnd) {
  If(GetParam().ifCondition);        // 1
  Mark();                            // 2
  Else(GetParam().elseIfCondition);  // 3
  Mark();                            // 4
  Else();                            // 5
  Mark();                            // 6
  End();                             // 7
  Mark();                            // 8
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, GetParam().executed);
}

INSTANTIATE_TEST_SUITE_P(Chains, IfBranches,
                         ::testing::Values(Branches{"1", "1", {2, 8}}, Branches{"0", "2>1", {4, 8}},
                                           Branches{"0", "0", {6, 8}}));

TEST_F(ControlFlow, AFalseIfWithoutElseGoesOnAfterEnd) {
  If("0");
  Mark();
  Else("0");
  Mark();
  End();
  Mark();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, Lines{6});
}

TEST_F(ControlFlow, NestedBlocksAreSkippedAsAWhole) {
  If("0");  // 1
  If("1");  // 2
  Mark();   // 3
  Else();   // 4
  Mark();   // 5
  End();    // 6
  Mark();   // 7
  Else();   // 8
  Mark();   // 9
  End();    // 10
  Mark();   // 11
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, (Lines{9, 11}));
}

TEST_F(ControlFlow, SwitchedOffLinesDoNotCountInTheBlockScan) {
  If("0");                                                 // 1
  Add(kElseCommand).Flags = lineflag::kSwitchedOff;        // 2
  Mark();                                                  // 3
  Add(kEndIfCommand).Flags = lineflag::kSwitchedOff;       // 4
  Add(kIfCommand, {" 1"}).Flags = lineflag::kSwitchedOff;  // 5
  End();                                                   // 6
  Mark();                                                  // 7
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, Lines{7});
}

// A false IF run again finds the end of its block as the lines then stand:
// a line switched off or on, or given another command, between two passes.
TEST_F(ControlFlow, AFalseIfRunAgainScansTheLinesAsTheyThenStand) {
  struct Change {
    const char* what;
    std::function<void(clScriptContext&)> change;
    Lines executed;
  };
  const std::vector<Change> changes = {
      {"nothing", [](clScriptContext&) {}, {5, 7, 5, 7, 5, 7}},
      {"END switched off", [](clScriptContext& s) { s.Cmd(4)->Flags = lineflag::kSwitchedOff; },
       {5, 7, 7, 7}},
      {"END made an ELSE", [](clScriptContext& s) { s.Cmd(4)->Command = kElseCommand; },
       {5, 7, 5, 7, 5, 7}},
      {"END made a marker", [](clScriptContext& s) { s.Cmd(4)->Command = kMark; },
       {5, 7, 7, 7}},
      {"marker made an IF", [](clScriptContext& s) { s.Cmd(3)->Command = kIfCommand; },
       {5, 7, 7, 7}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    FreshRuntime();
    Register();
    Add(kLoopStartCommand, {"Zi", "S1", "E3"});  // 1
    If("0");                                      // 2
    Mark();                                       // 3
    End();                                        // 4
    Mark();                                       // 5
    End();                                        // 6
    Mark();                                       // 7
    Add(kTrigger);                                // 8
    Add(kLoopEndCommand);                         // 9
    EndScript();                                  // 10
    bool changed = false;
    Dispatch().commands[kTrigger] = [&](clScriptLine&) {
      if (!std::exchange(changed, true)) change.change(CurrentScript());
      return 0;
    };
    EXPECT_EQ(RunFrom(1), 0);
    EXPECT_EQ(executed_, change.executed);
  }
}

// A false IF run again goes where its last scan ended while the layout of the
// lines stands. Each row runs a loop of IFs twice: as it is, and with the
// layout moved before every IF, so that each one scans its block anew. Both
// ways run the same lines with the same values and leave the same variables,
// boxes and end: after an ELSE to try, an END, nested blocks, a block without
// END, one ending on the last line, and lines changed between passes.
TEST_F(ControlFlow, AFalseIfGoingWhereItsLastScanEndedRunsAsTheScan) {
  struct Row {
    const char* what;
    std::function<void(const std::function<void()>& ifLine)> build;
    // What the trigger does to the first END after it in the 7th pass.
    std::function<void(clScriptLine&)> changeEnd = nullptr;
  };
  const auto endChangedInAPass = [this](const std::function<void()>& ifLine) {
    Add(kTrigger);
    ifLine();
    Mark("i");
    End();
    Mark("i");
    End();
    Mark();
  };
  const Row rows[] = {
      {"a false IF and its END",
       [this](const std::function<void()>& ifLine) {
         ifLine();  // [i]>20
         Mark("i");
         End();
         Mark("i");
       }},
      {"an ELSE after it",
       [this](const std::function<void()>& ifLine) {
         ifLine();
         Mark("i");
         Else();
         Add(kAssign, {" [n]+1", "=n", "C"});
         End();
         Mark("n");
       }},
      {"a chain of else-ifs",
       [this](const std::function<void()>& ifLine) {
         ifLine();
         Mark("i");
         Else("[i]>10");
         Mark("i");
         Else("[i]=3");
         Mark("i");
         Else();
         Mark();
         End();
       }},
      {"nested blocks",
       [this](const std::function<void()>& ifLine) {
         ifLine();
         If("[i]>25");
         Mark("i");
         Else();
         Mark();
         End();
         Else("[i]<5");
         If("0");
         Mark();
         End();
         Mark("i");
         End();
         Mark();
       }},
      {"a block without END",
       [this](const std::function<void()>& ifLine) {
         ifLine();
         Mark("i");
         If("0");
         Mark();
       }},
      {"END switched off in a pass", endChangedInAPass,
       [](clScriptLine& end) { end.Flags = lineflag::kSwitchedOff; }},
      {"END made an ELSE in a pass", endChangedInAPass,
       [](clScriptLine& end) { end.Command = kElseCommand; }},
  };
  for (const Row& row : rows) {
    struct Outcome {
      std::optional<int> exit;
      int16_t endReason = 0;
      Lines lines;
      std::vector<std::string> values;
      std::string variables;
      std::vector<std::string> boxes;
    };
    Outcome outcomes[2];
    for (const bool scanAnew : {false, true}) {
      FreshRuntime();
      Register();
      values_.clear();
      constexpr int32_t kLayoutMover = 15;
      Dispatch().commands[kLayoutMover] = [scanAnew](clScriptLine&) {
        if (scanAnew) MarkLineLayoutChanged();
        return 0;
      };
      const auto change = row.changeEnd;
      Dispatch().commands[kTrigger] = [change](clScriptLine&) {
        clScriptContext& script = CurrentScript();
        if (!change || script.Variables->GetVar("i") != "7") return 0;
        for (int32_t at = qz::Run().gCurLine + 1; at <= script.LineCount(); ++at) {
          if (script.Cmd(at)->Command != kEndIfCommand) continue;
          change(*script.Cmd(at));
          break;
        }
        return 0;
      };
      Add(kAssign, {" 0", "=n"});
      Add(kLoopStartCommand, {"Zi", "S1", "E30"});
      row.build([this] {
        Add(kLayoutMover);
        If("[i]>20");
      });
      Add(kLoopEndCommand);
      Mark("i");
      Outcome& outcome = outcomes[scanAnew ? 1 : 0];
      outcome.exit = RunFrom(1);
      outcome.endReason = qz::Run().gEndReason;
      outcome.lines = executed_;
      outcome.values = values_;
      outcome.variables = CurrentScript().Variables->Serialized();
      for (const DialogEntry& box : Dialogs()) outcome.boxes.push_back(box.title + "|" + box.text);
    }
    EXPECT_GT(outcomes[0].lines.size(), 20u) << row.what;
    EXPECT_EQ(outcomes[0].exit, outcomes[1].exit) << row.what;
    EXPECT_EQ(outcomes[0].endReason, outcomes[1].endReason) << row.what;
    EXPECT_EQ(outcomes[0].lines, outcomes[1].lines) << row.what;
    EXPECT_EQ(outcomes[0].values, outcomes[1].values) << row.what;
    EXPECT_EQ(outcomes[0].variables, outcomes[1].variables) << row.what;
    EXPECT_EQ(outcomes[0].boxes, outcomes[1].boxes) << row.what;
  }
}

TEST_F(ControlFlow, AFalseIfWithoutElseOrEndAfterItGoesOnWithTheNextLine) {
  If("0");
  Mark();
  If("1");
  Else("0");
  Mark();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, (Lines{2, 5}));
  EXPECT_EQ(qz::Run().gEndReason, kEndLastLine);
}

TEST_F(ControlFlow, AnIfThatEndsOnTheLastLineEndsTheProgram) {
  Mark();
  If("0");
  Mark();
  End();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, Lines{1});
  EXPECT_EQ(qz::Run().gEndReason, kEndLastLine);

  FreshRuntime();
  Register();
  Mark();
  If("1");
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(qz::Run().gEndReason, kEndLastLine);
}

TEST_F(ControlFlow, TenThousandNestedBlocks) {
  constexpr int kLevels = 10000;
  for (const char* outer : {"0", "1"}) {
    FreshRuntime();
    Register();
    If(outer);
    for (int level = 1; level < kLevels; ++level) If("1");
    Mark();
    for (int level = 0; level < kLevels; ++level) End();
    Mark();
    EXPECT_EQ(RunFrom(1), 0);
    const int32_t last = 2 * kLevels + 2;
    EXPECT_EQ(executed_, outer[0] == '1' ? Lines({kLevels + 1, last}) : Lines({last}));
  }
}

TEST_F(ControlFlow, CancelInAnIfQuestionEndsTheProgram) {
  Answer({"Abbrechen"});
  Add(kIfCommand, {" Weiter?", "J"});
  Mark();
  End();
  Mark();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_TRUE(executed_.empty());
  EXPECT_EQ(qz::Run().gEndReason, kEndByCommand);
}

// --- Leave and end ---

class LeaveCommand : public ControlFlow {
 protected:
  LeaveCommand() {
    System().ShutdownWindows = [this](int16_t mode, int16_t& force) {
      shutdowns_.emplace_back(mode, force != 0);
    };
  }
  std::vector<std::pair<int16_t, bool>> shutdowns_;
};

TEST_F(LeaveCommand, AFalseConditionGuardsTheOptionsStoredAfterIt) {
  Add(kLeaveCommand, {"B0", "C"});
  Add(kLeaveCommand, {"T", "Ba=b", "C"});
  Mark();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, Lines{3});
  EXPECT_EQ(qz::Run().gEndReason, kEndLastLine);
}

TEST_F(LeaveCommand, CEndsTheScript) {
  Add(kLeaveCommand, {"B1", "C"});
  Mark();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_TRUE(executed_.empty());
  EXPECT_EQ(qz::Run().gEndReason, kEndByCommand);
}

TEST_F(LeaveCommand, AShutdownStoredBeforeTheConditionIsRequestedAndEndsTheProgram) {
  Add(kLeaveCommand, {"U", "B0"});
  Mark();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(shutdowns_, (std::vector<std::pair<int16_t, bool>>{{1, false}}));
  EXPECT_TRUE(executed_.empty());
  EXPECT_EQ(qz::Run().gEndReason, kEndByCommand);
}

TEST_F(LeaveCommand, StandbyAndHibernationLetTheScriptGoOn) {
  Add(kLeaveCommand, {"X", "F", "Y"});
  Mark();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(shutdowns_, (std::vector<std::pair<int16_t, bool>>{{-1, true}, {-2, true}}));
  EXPECT_EQ(executed_, Lines{2});
}

TEST_F(LeaveCommand, LogOffAndRestartAreModesZeroAndTwo) {
  for (const char* option : {"V", "W"}) {
    Add(kLeaveCommand, {option});
    EXPECT_EQ(RunFrom(1), 0);
    FreshRuntime();
    Register();
    System().ShutdownWindows = [this](int16_t mode, int16_t& force) {
      shutdowns_.emplace_back(mode, force != 0);
    };
  }
  EXPECT_EQ(shutdowns_, (std::vector<std::pair<int16_t, bool>>{{0, false}, {2, false}}));
}

TEST_F(LeaveCommand, MShowsAWarningBoxAndGoesOn) {
  Add(kLeaveCommand, {"MTsch\xFC\xDF", "L"});
  Mark();
  EXPECT_EQ(RunFrom(1), 0);
  const std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Beenden");
  EXPECT_EQ(boxes[0].text, "Tsch\xC3\xBC\xC3\x9F");
  EXPECT_EQ(executed_, Lines{2});
}

TEST_F(LeaveCommand, LLeavesTheIfBlock) {
  If("1");
  Mark();
  If("1");
  Add(kLeaveCommand, {"L"});
  Mark();
  End();
  Mark();
  End();
  Mark();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, (Lines{2, 7, 9}));
}

// --- Calls, jumps and returns ---

TEST_F(ControlFlow, ACallReturnsToTheLineAfterIt) {
  Call("Unter");   // 1
  Mark();          // 2
  EndScript();     // 3
  Label("Unter");  // 4
  Mark();          // 5
  Return();        // 6
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, (Lines{5, 2}));
  EXPECT_TRUE(ReturnLines().empty());
}

TEST_F(ControlFlow, AJumpPushesNothing) {
  Add(kCallCommand, {" Ziel", "P"});
  Mark();
  Label("Ziel");
  Add(kTrigger);
  Mark();
  size_t depth = 99;
  Dispatch().commands[kTrigger] = [&depth](clScriptLine&) {
    depth = ReturnLines().size();
    return 0;
  };
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, Lines{5});
  EXPECT_EQ(depth, 0u);
}

TEST_F(ControlFlow, ALineNumberTargetNamesThatLine) {
  Call("#3");
  Mark();
  Mark();
  Mark();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, Lines{4});
}

TEST_F(ControlFlow, AMissingTargetShowsTheBoxAndLeavesTheRun) {
  for (const char* target : {"Fehlt", "#99", "#0"}) {
    FreshRuntime();
    Register();
    Answer({});
    Call(target);
    Mark();
    EXPECT_EQ(RunFrom(1), 0);
    EXPECT_TRUE(executed_.empty()) << target;
    const std::vector<DialogEntry> boxes = Dialogs();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Ung\xC3\xBCltiges Sprungziel!");
    EXPECT_EQ(boxes[0].text,
              std::string("Unterprogramm\r\n") + target + "\r\nMarke nicht gefunden!");
  }
}

TEST_F(ControlFlow, OptionRIgnoresAMissingTarget) {
  Call("Fehlt", {"R"});
  Mark();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, Lines{2});
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(ControlFlow, AFalseCallConditionSkipsTheCall) {
  Call("Unter", {"\xAE"
                 "0"});
  Mark();
  EndScript();
  Label("Unter");
  Mark();
  Return();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, Lines{2});
}

TEST_F(ControlFlow, AReturnWithoutACallShowsTheBox) {
  Return();
  Mark();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_TRUE(executed_.empty());
  const std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Aufruf fehlt!");
  EXPECT_EQ(boxes[0].text,
            "'Zur\xC3\xBC"
            "ck' ohne Aufruf!");
}

TEST_F(ControlFlow, TheReturnValueIsSubstitutedCalculatedOrAsWritten) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"A[x]+3"}, "2+3"}, {{"A[x]+3", "B"}, "5"}, {{"A[x]+3", "O"}, "[x]+3"}, {{}, ""}};
  for (const auto& [options, expected] : cases) {
    FreshRuntime();
    Register();
    Set("x", "2");
    Call("Unter");
    EndScript();
    Label("Unter");
    clScriptLine& ret = Add(kReturnCommand);
    for (const std::string& option : options) ret.SetOption(option.substr(0, 1), option.substr(1));
    std::string value = "?";
    AtQuit([&value] { value = CurrentScript().ReturnValue; });
    RunFrom(1);
    EXPECT_EQ(value, expected);
  }
}

TEST_F(ControlFlow, AFalseReturnConditionEndsTheLocalScopeButNotTheRoutine) {
  Set("x", "1");                 // 1
  Call("Unter");                 // 2
  Mark("x");                     // 3
  EndScript();                   // 4
  Add(kLabel, {" Unter", "L"});  // 5
  Set("x", "5");                 // 6
  Mark("x");                     // 7
  Return({" 0"});                // 8
  Mark("x");                     // 9
  Return();                      // 10
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, (Lines{7, 9, 3}));
  EXPECT_EQ(values_, (std::vector<std::string>{"5", "1", "1"}));
}

// The condition is expanded first: a return whose condition expands to nothing
// is taken like one without a condition.
TEST_F(ControlFlow, AReturnIsTakenWhenItsExpandedConditionIsEmptyOrHolds) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "vor"},          {" ", "vor"},       {" 1", "vor"},
      {" 0", "weiter"},     {" [leer]", "vor"}, {" [x]=2", "vor"},
      {" [x]=3", "weiter"}, {" [x]", "vor"},    {" [x]-2", "weiter"}};
  for (const auto& [condition, expected] : cases) {
    FreshRuntime();
    Register();
    values_.clear();
    Set("x", "2");                 // 1
    Add(kAssign, {" vor", "=r"});  // 2
    Call("Unter");                 // 3
    Mark("r");                     // 4
    EndScript();                   // 5
    Label("Unter");                // 6
    if (condition.empty()) {       // 7
      Return();
    } else {
      Return({condition});
    }
    Add(kAssign, {" weiter", "=r"});  // 8
    Return();                         // 9
    EXPECT_EQ(RunFrom(1), 0);
    EXPECT_EQ(values_, std::vector<std::string>{expected}) << "condition '" << condition << "'";
  }
}

// A return line edited between runs gives what it then reads: another variable,
// text beside the reference, a variable whose text holds a reference of its own,
// a missing variable, the value as written (O), a calculation (B). Each form is
// called twice; the edit comes after the second call.
TEST_F(ControlFlow, AReturnLineEditedBetweenRunsGivesWhatItThenReads) {
  struct Step {
    std::string option;  // the edit before the step's calls
    std::string value;
    std::string expected;
  };
  const std::vector<Step> steps = {
      {"", "", "eins"},  {"A", "[y]", "2"},       {"A", "[y]!", "2!"},
      {"A", "[z]", "2"}, {"A", "[fehlt]", ""},    {"A", "[x]", "eins"},
      {"O", "", "[x]"},  {"A", "[y]*3", "[y]*3"}, {"B", "", "0"},
  };
  Add(kAssign, {" eins", "=x"});  // 1
  Add(kAssign, {" 2", "=y"});     // 2
  Add(kAssign, {" [y]", "=z$"});  // 3: z holds "[y]" as written
  for (size_t call = 0; call < 2 * steps.size(); ++call) {
    Call("Unter");
    Add(kTrigger);
  }
  EndScript();
  Label("Unter");
  Return({"A[x]"});
  const auto returnLine = static_cast<int32_t>(4 + 4 * steps.size() + 2);
  std::vector<std::string> returned;
  Dispatch().commands[kTrigger] = [&](clScriptLine&) {
    returned.push_back(CurrentScript().ReturnValue);
    const size_t next = returned.size() / 2;
    if (returned.size() % 2 == 0 && next < steps.size()) {
      CurrentScript().Cmd(returnLine)->SetOption(steps[next].option, steps[next].value);
    }
    return 0;
  };
  RunFrom(1);
  ASSERT_EQ(returned.size(), 2 * steps.size());
  for (size_t n = 0; n < returned.size(); ++n) {
    EXPECT_EQ(returned[n], steps[n / 2].expected) << steps[n / 2].option << steps[n / 2].value;
  }
}

// A return line whose options are laid out anew between calls (another order, a
// condition added, a calculation taken away) reads each option where it now
// stands. Each layout is called twice; the new layout comes after the second call.
TEST_F(ControlFlow, AReturnLineLaidOutAnewReadsItsOptionsWhereTheyNowStand) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> layouts = {
      {{"A[x]+1", "B"}, "3"},       {{"B", "A[x]*5"}, "10"},
      {{" 1", "B", "O", "A[x]*5"}, "0"}, {{"O", "A[x]"}, "[x]"},
      {{" [x]=2", "A[x]-1", "B"}, "1"},  {{"Z", "A[x]"}, "2"},
      {{"A1/4", "B"}, FormatNumber(0.25)}, {{}, ""},
  };
  Add(kAssign, {" 2", "=x"});  // 1
  for (size_t call = 0; call < 2 * layouts.size(); ++call) {
    Call("Unter");
    Add(kTrigger);
  }
  EndScript();
  Label("Unter");
  clScriptLine& returnLine = Add(kReturnCommand);
  const auto layOut = [&returnLine](const std::vector<std::string>& options) {
    returnLine.ResetOptions();
    for (const std::string& option : options) {
      returnLine.SetOption(option.substr(0, 1), option.substr(1));
    }
  };
  layOut(layouts[0].first);
  std::vector<std::string> returned;
  Dispatch().commands[kTrigger] = [&](clScriptLine&) {
    returned.push_back(CurrentScript().ReturnValue);
    const size_t next = returned.size() / 2;
    if (returned.size() % 2 == 0 && next < layouts.size()) layOut(layouts[next].first);
    return 0;
  };
  RunFrom(1);
  ASSERT_EQ(returned.size(), 2 * layouts.size());
  for (size_t n = 0; n < returned.size(); ++n) {
    EXPECT_EQ(returned[n], layouts[n / 2].second) << "layout " << n / 2;
  }
}

TEST_F(ControlFlow, CallArgumentsAreBoundToTheLabelsParameters) {
  Call("Summe", {"A1"});
  Mark("a");
  Mark("b");
  Mark("Summe.ParameterAnzahl");
  EndScript();
  Label("Summe(a;b=5)");
  Return();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(values_, (std::vector<std::string>{"1", "5", "1"}));
}

TEST_F(ControlFlow, SixHundredOneNestedCallsAreAcceptedTheNextOverflows) {
  Label("Rek");       // 1
  Set("d", "[d]+1");  // 2
  Call("Rek");        // 3
  Mark();             // 4
  std::string depth;
  AtQuit([this, &depth] { depth = Var("d"); });
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(depth, std::to_string(kReturnStackLimit + 1));
  EXPECT_TRUE(executed_.empty());
  const std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Fehler!");
  EXPECT_EQ(boxes[0].text,
            "Stapel-\xC3\x9C"
            "berlauf!");
}

TEST_F(ControlFlow, CallsInsideAnEventRoutineReturnToItAndItsReturnEndsTheRoutine) {
  Dispatch().commands[kTrigger] = [](clScriptLine&) {
    int16_t mode = 1;
    CallEventLabel("Ereignis", mode, false);
    return 0;
  };
  Add(kTrigger);      // 1
  Mark();             // 2
  EndScript();        // 3
  Label("Ereignis");  // 4
  Call("Unter");      // 5
  Mark();             // 6
  Return();           // 7
  Label("Unter");     // 8
  Mark();             // 9
  Return();           // 10
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, (Lines{9, 6, 2}));
  EXPECT_TRUE(ReturnLines().empty());
}

TEST_F(ControlFlow, ObjectLabelsAreTriedWithTheObjectsNamesFirst) {
  Label("Klick");           // 1
  Label("Knopf_Klick");     // 2
  Label("Knopf(2)_Klick");  // 3
  Label("Knopf_Zieh(*)");   // 4
  clScriptContext* script = &CurrentScript();
  EXPECT_EQ(FindObjLabel(script, "Klick", "Knopf", "2"), 3);
  EXPECT_EQ(FindObjLabel(script, "Klick", "Knopf", ""), 2);
  EXPECT_EQ(FindObjLabel(script, "Klick", "", "2"), 1);
  EXPECT_EQ(FindObjLabel(script, "Fehlt", "Knopf", "2"), -1);
  EXPECT_EQ(FindObjLabel(nullptr, "Klick", "", ""), -1);
  EXPECT_EQ(FindCallLabel(script, "Zieh", "Knopf", "2", ""), 4);
  EXPECT_EQ(FindCallLabel(script, "Klick", "Knopf", "7", ""), 2);
}

TEST_F(ControlFlow, AnObjectEventCallRunsTheLabelOfTheObjectsOwner) {
  Mark();                   // 1: the main run; the object's line runs nested
  Add(kTrigger);            // 2
  EndScript();              // 3
  Label("Knopf_Klick");     // 4
  Mark("Klick.Parameter");  // 5
  Return();                 // 6
  auto object = std::make_shared<clScriptContext>();
  object->ObjectName = "Knopf";
  clScriptLine& call = object->AddLine();
  call.Command = kCallCommand;
  call.SetOption(" ", "EREIGNIS: Klick");
  call.SetOption("A", "x");
  object->AddLine().Command = kReturnCommand;
  Dispatch().commands[kTrigger] = [object](clScriptLine&) {
    object->ParentContext = &CurrentScript();
    int32_t index = 1;
    int32_t endLine = 0;
    CallContextLabel(object, "#1", index, endLine, true);
    return 0;
  };
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, (Lines{1, 5}));
  EXPECT_EQ(values_, std::vector<std::string>{"x"});
}

TEST_F(ControlFlow, AnObjectEventCallOutsideAnObjectDoesNothing) {
  Call("EREIGNIS:Klick");
  Mark();
  Label("Klick");
  Mark();
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, (Lines{2, 4}));
}

// --- Event timers ---

TEST_F(ControlFlow, OptionIStartsChangesAndRemovesTheLabelsTimer) {
  clScriptLine& every = Add(kCallCommand, {" Tick", "I", "V0.01", "S"});
  CallCmd(every);
  clTimer* timer = gTimers().Find("Tick") ? gTimers().Find("Tick")->get() : nullptr;
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->Interval(), 50);
  EXPECT_TRUE(timer->Continuous);
  EXPECT_EQ(timer->TimerEventName, "Tick");
  ASSERT_NE(timer->CLine, nullptr);
  EXPECT_EQ(timer->CLine->MainPara(), "Tick");

  clScriptLine& once = Add(kCallCommand, {" Tick", "I"});
  CallCmd(once);
  EXPECT_EQ(timer->Interval(), 1000);
  EXPECT_FALSE(timer->Continuous);

  clScriptLine& off = Add(kCallCommand, {" Tick", "I", "V0"});
  CallCmd(off);
  EXPECT_EQ(gTimers().Find("Tick"), nullptr);
}

TEST_F(ControlFlow, OptionIWithoutALabelRemovesTheTimersOfCallLines) {
  for (int i = 0; i < 2; ++i) Mark();  // a script of more than one line keeps its timers
  CallCmd(Add(kCallCommand, {" Eins", "I"}));
  clTimer& own = GetTimer("Eigen");
  own.cSContext = Scripts().gCurrentScript;
  CallCmd(Add(kCallCommand, {"I"}));
  EXPECT_EQ(gTimers().Find("Eins"), nullptr);
  EXPECT_NE(gTimers().Find("Eigen"), nullptr);
}

// Only a timer that will tick again in a script with lines to run can still run
// the script after its main run returned.
TEST_F(ControlFlow, RunningTimersAreWhatCanStillRunTheScript) {
  for (int i = 0; i < 2; ++i) Mark();
  EXPECT_FALSE(TimersRunning());
  CallCmd(Add(kCallCommand, {" Tick", "I", "S"}));
  EXPECT_TRUE(TimersRunning());
  GetTimer("Tick").Interval(-1);  // a timer that ran once
  EXPECT_FALSE(TimersRunning());
  CallCmd(Add(kCallCommand, {" Tick", "I", "S"}));
  Scripts().gCurrentScript.reset();  // its script is gone
  EXPECT_FALSE(TimersRunning());
}

}  // namespace
}  // namespace qz::test
