// Label calls: the guards of event routines, the event filter, nested routines
// and the program counter, labels run in other contexts, local scopes and the
// binding of call parameters.
#include "core/calls/label_calls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/run/return_stack.h"
#include "core/run/run_preparation.h"
#include "model/script/run_state.h"
#include "model/script/script_context.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "services/sysvar_service.h"
#include "support/label_fixture.h"

namespace qz::test {
namespace {

class EventRoutines : public LabelFixture {
 protected:
  // Line 1 the interrupted flow, routines A (lines 2-4) and B (5-7), a last line.
  void AddTwoRoutines() {
    AddLine(kWork, 0, "main");
    AddRoutine("A");
    AddRoutine("B");
    AddLine(kWork, 0, "end");
    qz::Run().gCurLine = 1;
  }
  static clVarContext& Vars() { return *CurrentScript().Variables; }
};

TEST_F(EventRoutines, TheGuardsDecideWhetherAnEventRoutineRuns) {
  struct Case {
    const char* what;
    bool running;
    bool suppressed;
    bool subActive;
    int16_t mode;
    const char* label;
    bool result;
    std::vector<std::string> ran;
    const char* lastName;  // LastIRName afterwards
  };
  const Case cases[] = {
      {"no run active", false, false, false, 1, "A", false, {}, "vorher"},
      {"events suppressed", true, true, false, 1, "A", false, {}, "vorher"},
      {"mode 0 during a routine", true, false, true, 0, "A", false, {}, "vorher"},
      {"mode 0 without a routine", true, false, false, 0, "A", true, {"A"}, ""},
      {"mode 1 during a routine", true, false, true, 1, "A", true, {"A"}, ""},
      {"a missing label", true, false, false, 1, "Fehlt", false, {}, "Fehlt"},
      {"a wildcard label name", true, false, false, 1, "b", true, {"B"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    AddTwoRoutines();
    if (c.running) StartRun();
    qz::Run().gSuppressEvents = c.suppressed;
    qz::LabelCalls().gSubActive = c.subActive;
    CurrentScript().LastIRName = "vorher";
    EXPECT_EQ(Call(c.label, c.mode), c.result);
    EXPECT_EQ(ran_, c.ran);
    EXPECT_EQ(CurrentScript().LastIRName, c.lastName);
    EXPECT_TRUE(Dialogs().empty());
  }
}

TEST_F(EventRoutines, ARunningLabelIsNotStartedAgainUntilAnotherNameWasOffered) {
  AddTwoRoutines();
  StartRun();
  std::vector<bool> results;
  bool first = true;
  OnWork("A", [&] {
    if (!std::exchange(first, false)) return;
    results.push_back(Call("A"));
    results.push_back(Call("A", 1, true));
    results.push_back(Call("A"));  // the nested routine cleared the name
    results.push_back(Call("Fehlt"));
    results.push_back(Call("A"));
  });
  EXPECT_TRUE(Call("A"));
  EXPECT_EQ(results, (std::vector<bool>{false, true, true, false, true}));
  EXPECT_EQ(ran_, (std::vector<std::string>{"A", "A", "A", "A"}));
}

TEST_F(EventRoutines, ModesBeyondOneRestartARunningLabelAndMinusOneBecomesOne) {
  AddTwoRoutines();
  StartRun();
  bool first = true;
  bool restarted = false;
  OnWork("A", [&] {
    if (std::exchange(first, false)) restarted = Call("A", 2);
  });
  int16_t mode = -1;
  EXPECT_TRUE(CallEventLabel("A", mode, false));
  EXPECT_EQ(mode, 1);
  EXPECT_TRUE(restarted);
  EXPECT_EQ(ran_, (std::vector<std::string>{"A", "A"}));
}

TEST_F(EventRoutines, TheEventFilterTakesEventsWhoseVariableHoldsANumberOtherThanZero) {
  struct Case {
    const char* filter;
    const char* value;  // of the variable Sperre
    bool taken;
  };
  const Case cases[] = {
      {"\r\nA*=Sperre", "1", true},          {"\r\na=Sperre", "-2,5", true},
      {"\r\nA*=Sperre", "0", false},         {"\r\nA*=Sperre", "nein", false},
      {"\r\nA*=#Sperre", "1", false},        {"\r\nB*=Sperre", "1", false},
      {"\r\nA=Frei\r\nA=Sperre", "1", true}, {"", "1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    Restart();
    AddTwoRoutines();
    StartRun();
    Vars().SetVar("Frei", "0");
    Vars().SetVar("Sperre", c.value);
    gEventVars() = c.filter;
    CurrentScript().LastIRName = "Vorher";
    EXPECT_TRUE(Call("A"));
    EXPECT_EQ(ran_, c.taken ? std::vector<std::string>{} : std::vector<std::string>{"A"});
    // A taken event ran no routine: the last name offered stays the one before.
    EXPECT_EQ(CurrentScript().LastIRName, c.taken ? "Vorher" : "");
  }
}

// A taken event does not keep the same event from running once its variable is
// 0 again: nothing of it is running.
TEST_F(EventRoutines, AnEventTakenByTheFilterRunsOnceItsVariableIsZero) {
  AddTwoRoutines();
  StartRun();
  gEventVars() = "\r\nA=Sperre";
  Vars().SetVar("Sperre", "1");
  EXPECT_TRUE(Call("A"));
  EXPECT_TRUE(ran_.empty());
  Vars().SetVar("Sperre", "0");
  EXPECT_TRUE(Call("A"));
  EXPECT_EQ(ran_, std::vector<std::string>{"A"});
}

TEST_F(EventRoutines, ANestedRoutineRunsOnTheStackAndPutsTheCounterBack) {
  AddTwoRoutines();
  StartRun();
  int32_t outer = 77;
  ReturnStack(stackop::kPush, outer);
  qz::Run().gCurLine = 8;
  std::vector<int32_t> stackInside;
  bool subActiveInside = false;
  int16_t inSubInside = 0;
  OnWork("A", [&] {
    stackInside = ReturnLines();
    subActiveInside = qz::LabelCalls().gSubActive;
    inSubInside = qz::Run().gMainState.InSub;
  });
  EXPECT_TRUE(Call("A"));
  EXPECT_EQ(stackInside, (std::vector<int32_t>{77, 8}));
  EXPECT_TRUE(subActiveInside);
  EXPECT_EQ(inSubInside, -1);
  EXPECT_EQ(qz::Run().gCurLine, 8);
  EXPECT_EQ(ReturnLines(), std::vector<int32_t>{77});
  EXPECT_FALSE(qz::LabelCalls().gSubActive);
  EXPECT_EQ(qz::Run().gMainState.InSub, 0);
}

TEST_F(EventRoutines, RoutinesNestInsideRoutinesAndEachPutsItsCounterBack) {
  AddTwoRoutines();
  StartRun();
  int32_t lineAfterB = 0;
  bool subActiveAfterB = false;
  OnWork("A", [&] {
    Call("B");
    lineAfterB = qz::Run().gCurLine;
    subActiveAfterB = qz::LabelCalls().gSubActive;
  });
  EXPECT_TRUE(Call("A"));
  EXPECT_EQ(ran_, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(lineAfterB, 3);  // the work line of A
  EXPECT_TRUE(subActiveAfterB);
  EXPECT_EQ(qz::Run().gCurLine, 1);
  EXPECT_FALSE(qz::LabelCalls().gSubActive);
}

TEST_F(EventRoutines, AFullReturnStackRefusesTheRoutineWithoutTakingAnEntryOfAnotherCall) {
  AddTwoRoutines();
  StartRun();
  for (int32_t line = 1; line <= kReturnStackLimit; ++line) ReturnStack(stackop::kPush, line);
  Call("A");
  EXPECT_TRUE(ran_.empty());
  EXPECT_EQ(ReturnLines().size(), static_cast<size_t>(kReturnStackLimit));
  EXPECT_EQ(ReturnLines().back(), kReturnStackLimit);
  EXPECT_EQ(qz::Run().gCurLine, 1);
  EXPECT_TRUE(qz::Run().gStop);
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0].title, "Fehler!");
}

TEST_F(EventRoutines, ARoutineThatStopsTheRunEndsAtOnceAndPutsTheCounterBack) {
  AddLine(kWork, 0, "main");
  AddLabel("S");
  AddLine(kWork, 0, "S");
  AddLine(kWork, 0, "S");
  AddLine(kReturn);
  AddLine(kWork, 0, "end");
  StartRun();
  qz::Run().gCurLine = 1;
  OnWork("S", [] { qz::Run().gStop = true; });
  EXPECT_TRUE(Call("S"));
  EXPECT_EQ(ran_, std::vector<std::string>{"S"});
  EXPECT_EQ(qz::Run().gCurLine, 1);
  EXPECT_TRUE(ReturnLines().empty());
}

// A second context with a routine "Fremd" (lines 1-3) and a last line.
std::shared_ptr<clScriptContext> OtherContext() {
  auto other = std::make_shared<clScriptContext>();
  for (const auto& [command, para] : std::vector<std::pair<int32_t, std::string>>{
           {kLabelCommand, "Fremd"}, {kWork, "Fremd"}, {kReturn, ""}, {kWork, "end"}}) {
    clScriptLine& line = other->AddLine();
    line.Command = command;
    if (!para.empty()) line.SetOption(" ", para);
  }
  return other;
}

TEST_F(EventRoutines, AnEventRoutineRunsInAnotherContextWhichIsCurrentOnlyForTheCall) {
  AddTwoRoutines();
  StartRun();
  const std::shared_ptr<clScriptContext> own = Scripts().gCurrentScript;
  std::shared_ptr<clScriptContext> other = OtherContext();
  const clScriptContext* currentInside = nullptr;
  OnWork("Fremd", [&] { currentInside = Scripts().gCurrentScript.get(); });
  int16_t mode = 1;
  EXPECT_FALSE(CallEventLabelIn(other, "Fremd", mode, false));
  EXPECT_EQ(currentInside, other.get());
  EXPECT_EQ(Scripts().gCurrentScript, own);
  EXPECT_EQ(qz::Run().gCurLine, 1);
}

TEST_F(EventRoutines, AContextReleasedByItsOwnRoutineLivesUntilTheCallReturns) {
  AddTwoRoutines();
  StartRun();
  std::shared_ptr<clScriptContext> other = OtherContext();
  std::weak_ptr<clScriptContext> watch = other;
  OnWork("Fremd", [&] { other.reset(); });
  int16_t mode = 1;
  CallEventLabelIn(other, "Fremd", mode, false);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(ran_, std::vector<std::string>{"Fremd"});
}

TEST_F(EventRoutines, ACallInAnotherContextEndsTheProgramWhenNoRunIsActiveAfterwards) {
  struct Case {
    const char* what;
    bool running;
    bool stopsRun;
    bool outsideCall;
    bool ends;
  };
  const Case cases[] = {
      {"a run goes on", true, false, false, false},
      {"the routine stopped the run", true, true, false, true},
      {"no run to begin with", false, false, false, true},
      {"an outside call", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    AddTwoRoutines();
    if (c.running) StartRun();
    qz::Run().gOutsideCall = c.outsideCall;
    if (c.stopsRun) OnWork("Fremd", [] { StopRun(-1); });
    int16_t mode = 1;
    bool ended = false;
    try {
      CallEventLabelIn(OtherContext(), "Fremd", mode, false);
    } catch (const ProgramEnded&) {
      ended = true;
    }
    EXPECT_EQ(ended, c.ends);
  }
}

class ContextLabels : public EventRoutines {
 protected:
  // The macro context: a routine "Makro" (lines 1-3), an end marker, a last line.
  ContextLabels() {
    AddTwoRoutines();
    StartRun();
    macro_ = Scripts().gMacroScript = std::make_shared<clScriptContext>();
    for (const auto& [command, para] : std::vector<std::pair<int32_t, std::string>>{
             {kLabelCommand, "Makro"}, {kWork, "Makro"}, {kReturn, ""}, {-1, ""}, {kWork, "x"}}) {
      clScriptLine& line = macro_->AddLine();
      line.Command = command;
      if (!para.empty()) line.SetOption(" ", para);
    }
    caller_ = Scripts().gCurrentScript;
    ownVariables_ = macro_->Variables;
    OnWork("Makro", [this] {
      current_ = Scripts().gCurrentScript.get();
      variables_ = Scripts().gCurrentScript->Variables;
      parentVariables_ = variables_->ParentContext.lock();
      parent_ = Scripts().gCurrentScript->ParentContext;
    });
  }

  std::shared_ptr<clScriptContext> macro_;
  std::shared_ptr<clScriptContext> caller_;
  std::shared_ptr<clVarContext> ownVariables_;
  // Seen inside the routine.
  clScriptContext* current_ = nullptr;
  std::shared_ptr<clVarContext> variables_;
  std::shared_ptr<clVarContext> parentVariables_;
  clScriptContext* parent_ = nullptr;
};

TEST_F(ContextLabels, WithoutChainTheLabelUsesTheCallersVariables) {
  int32_t index = 0;
  int32_t endLine = 0;
  qz::Run().gCurLine = 5;
  CallContextLabel(macro_, "Makro", index, endLine, false);
  EXPECT_EQ(ran_, std::vector<std::string>{"Makro"});
  EXPECT_EQ(current_, macro_.get());
  EXPECT_EQ(variables_, caller_->Variables);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(endLine, 3);
  // Afterwards everything is as before.
  EXPECT_EQ(macro_->Variables, ownVariables_);
  EXPECT_EQ(Scripts().gCurrentScript, caller_);
  EXPECT_EQ(qz::Run().gCurLine, 5);
  EXPECT_TRUE(ReturnLines().empty());
}

TEST_F(ContextLabels, WithChainTheLabelReachesTheCallersVariablesThroughItsParents) {
  int32_t index = 0;
  int32_t endLine = 0;
  CallContextLabel(macro_, "Makro", index, endLine, true);
  EXPECT_EQ(variables_, ownVariables_);
  EXPECT_EQ(parentVariables_, caller_->Variables);
  EXPECT_EQ(parent_, caller_.get());
  EXPECT_EQ(macro_->ParentContext, nullptr);
  EXPECT_TRUE(macro_->Variables->ParentContext.expired());
}

TEST_F(ContextLabels, AGivenIndexAndEndLineStayAndAMissingLabelRunsNothing) {
  int32_t index = 4;
  int32_t endLine = 9;
  CallContextLabel(macro_, "Makro", index, endLine, false);
  EXPECT_EQ(index, 4);
  EXPECT_EQ(endLine, 9);
  index = 0;
  CallContextLabel(macro_, "Fehlt", index, endLine, false);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(ran_, std::vector<std::string>{"Makro"});
  qz::Run().gSuppressEvents = true;
  index = 0;
  CallContextLabel(macro_, "Makro", index, endLine, false);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(ran_, std::vector<std::string>{"Makro"});
}

TEST_F(EventRoutines, OnlyALabelWithOptionLOpensALocalScope) {
  AddLine(kWork, 0, "main");
  AddLabel("Lokal", "L");
  AddLabel("Global");
  const std::shared_ptr<clVarContext> outer = CurrentScript().Variables;
  for (int32_t line : {1, 3, 0, 99}) {
    EXPECT_EQ(EnterLocalScope(line), 0);
    EXPECT_EQ(CurrentScript().Variables, outer) << line;
  }
  EnterLocalScope(2);
  EXPECT_NE(CurrentScript().Variables, outer);
  EXPECT_EQ(CurrentScript().Variables->LVParentContext, outer);
}

TEST_F(EventRoutines, AnEventRoutineOfALabelWithOptionLRunsInItsOwnScope) {
  AddLine(kWork, 0, "main");
  AddLabel("A", "L");
  AddLine(kWork, 0, "A");
  AddLine(kReturn);
  AddLine(kWork, 0, "end");
  StartRun();
  const std::shared_ptr<clVarContext> outer = CurrentScript().Variables;
  std::shared_ptr<clVarContext> parentInside;
  OnWork("A", [&] { parentInside = CurrentScript().Variables->LVParentContext; });
  EXPECT_TRUE(Call("A"));
  EXPECT_EQ(parentInside, outer);
}

TEST_F(EventRoutines, RunPreparationAndStopEmptyTheEventFilter) {
  RegisterLabelCalls();
  gEventVars() = "\r\nA=x";
  PrepareRun();
  EXPECT_EQ(gEventVars(), "");
  gEventVars() = "\r\nA=x";
  StopRun(-1);
  EXPECT_EQ(gEventVars(), "");
}

class CallParameters : public LabelFixture {
 protected:
  std::string Var(const std::string& name) const { return CurrentScript().Variables->GetVar(name); }
  const clVarContext::ParameterList* Values(const std::string& id) const {
    return CurrentScript().Variables->ParaValues.Find(id);
  }
  void Bind(const std::string& id, const std::string& label, const std::string& args) {
    BindCallParameters(CurrentScript(), id, label, args);
  }
  // What a call "Summe" with the argument text left behind.
  void ExpectBound(const std::string& args, const std::vector<std::string>& values,
                   const std::string& a, const std::string& b) const {
    EXPECT_EQ(Var("Summe.Parameter"), args);
    EXPECT_EQ(Var("Summe.ParameterAnzahl"), std::to_string(values.size()));
    for (size_t n = 0; n < values.size(); ++n) {
      EXPECT_EQ(Var("Summe.Parameter(" + std::to_string(n + 1) + ")"), values[n]);
    }
    ASSERT_NE(Values("Summe"), nullptr);
    EXPECT_EQ(*Values("Summe"), values);
    EXPECT_EQ(Var("a"), a);
    EXPECT_EQ(Var("b"), b);
  }
};

TEST_F(CallParameters, ArgumentsGoToTheDeclaredParametersAndTheCallVariables) {
  struct Case {
    const char* label;
    const char* args;
    std::vector<std::string> values;
    const char* a;
    const char* b;
  };
  const Case cases[] = {
      {"Summe(a;b=5)", "1", {"1"}, "1", "5"},
      {"Summe(a;b=5)", "1;2", {"1", "2"}, "1", "2"},
      {"Summe(a;b=5)", ";", {"", ""}, "alt", "5"},
      {"Summe(a;b)", "1;", {"1", ""}, "1", "alt"},
      {"Summe(a;b)", "\"x;y\";\"2\"", {"x;y", "2"}, "x;y", "2"},
      {"Summe(a;b)", "\"x\";", {"x"}, "x", "alt"},
      {"Summe(a;b)", "\"x;y", {"\"x;y"}, "\"x;y", "alt"},
      {"Summe(a;b=\"c=d\")", "", {}, "alt", "\"c=d\""},
      {"Summe", "1;2", {"1", "2"}, "alt", "alt"},
      {"Summe(a;b", "1;2", {"1", "2"}, "alt", "2"},  // no ")": "Summe(a" and "b"
  };
  // Each case binds from the text and twice from a label line: once as the line
  // works it out, once as the line kept it.
  clScriptLine line;
  line.Command = kLabelCommand;
  for (const Case& c : cases) {
    for (int way = 0; way < 3; ++way) {
      SCOPED_TRACE(std::string(c.label) + " / " + c.args + " / " + std::to_string(way));
      Restart();
      CurrentScript().Variables->SetVar("a", "alt");
      CurrentScript().Variables->SetVar("b", "alt");
      if (way == 0) {
        Bind("Summe", c.label, c.args);
      } else {
        if (way == 1) line.SetOption(" ", c.label);
        BindCallParameters(CurrentScript(), "Summe", &line, c.args);
      }
      ExpectBound(c.args, c.values, c.a, c.b);
    }
  }
}

TEST_F(CallParameters, ALabelLineEditedBetweenCallsBindsWhatItDeclaresNow) {
  clScriptLine line;
  line.Command = kLabelCommand;
  line.SetOption(" ", "Summe(a;b=5)");
  BindCallParameters(CurrentScript(), "Summe", &line, "1");
  EXPECT_EQ(Var("a"), "1");
  EXPECT_EQ(Var("b"), "5");
  line.SetOption(" ", "Summe(b;a=7)");
  BindCallParameters(CurrentScript(), "Summe", &line, "2");
  EXPECT_EQ(Var("a"), "7");
  EXPECT_EQ(Var("b"), "2");
  line.SetOption(" ", "Summe(a;b) Rest");
  BindCallParameters(CurrentScript(), "Summe", &line, "3");
  EXPECT_EQ(Var("a"), "7");
  EXPECT_EQ(*Values("Summe"), clVarContext::ParameterList{"2"});
  BindCallParameters(CurrentScript(), "Summe", nullptr, "4;5");
  EXPECT_EQ(Var("Summe.ParameterAnzahl"), "2");
  EXPECT_EQ(Var("b"), "2");
}

TEST_F(CallParameters, ALabelTextWithTextAfterItsParameterListBindsNothing) {
  ASSERT_TRUE(CurrentScript().Variables->ParaValues.Add("Summe", {"vorher"}));
  Bind("Summe", "Summe(a;b) Rest", "1;2");
  EXPECT_EQ(Var("Summe.Parameter"), "");
  EXPECT_EQ(Var("a"), "");
  EXPECT_EQ(*Values("Summe"), clVarContext::ParameterList{"vorher"});
}

TEST_F(CallParameters, ANewBindingReplacesTheListOfTheSameIdAndAnEmptyIdSetsNoCallVariables) {
  Bind("Summe", "Summe", "1;2");
  Bind("Summe", "Summe", "3");
  EXPECT_EQ(*Values("Summe"), clVarContext::ParameterList{"3"});
  Bind("", "Summe(a)", "4");
  EXPECT_EQ(*Values(""), clVarContext::ParameterList{"4"});
  EXPECT_EQ(Var(".Parameter"), "");
  EXPECT_EQ(Var("a"), "4");
}

TEST_F(CallParameters, AtMostAThousandQuotedArgumentsAreTaken) {
  std::string args;
  for (int n = 0; n < kMaxQuotedArguments + 5; ++n) args += "\"" + std::to_string(n) + "\";";
  Bind("F", "F", args);
  ASSERT_EQ(Values("F")->size(), static_cast<size_t>(kMaxQuotedArguments));
  EXPECT_EQ(Values("F")->back(), std::to_string(kMaxQuotedArguments - 1));
  EXPECT_EQ(Var("F.ParameterAnzahl"), std::to_string(kMaxQuotedArguments));
}

// A label called again and again binds each call's own arguments under each
// call's own ID, whatever was bound before; positions past the first few too.
TEST_F(CallParameters, RepeatedCallsOfOneLabelBindTheirOwnIdsAndArguments) {
  struct Case {
    const char* id;
    const char* label;
    int arguments;
  };
  const Case cases[] = {{"Summe", "Summe(a;b=5)", 1},  {"Summe", "Summe(a;b=5)", 40},
                        {"Andere", "Summe(a;b=5)", 2}, {"Summe", "Summe(a;b=5)", 1},
                        {"Summe", "Summe(b;a)", 2},    {"summe", "Summe(a;b=5)", 33}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.label + " " + std::to_string(c.arguments));
    Restart();
    std::string args;
    for (int n = 1; n <= c.arguments; ++n)
      args += (n > 1 ? ";" : "") + std::string(c.id) + std::to_string(n);
    Bind(c.id, c.label, args);
    const std::string id = c.id;
    EXPECT_EQ(Var(id + ".Parameter"), args);
    EXPECT_EQ(Var(id + ".ParameterAnzahl"), std::to_string(c.arguments));
    for (int n = 1; n <= c.arguments; ++n) {
      EXPECT_EQ(Var(id + ".Parameter(" + std::to_string(n) + ")"), id + std::to_string(n));
    }
    EXPECT_EQ(Var(id + ".Parameter(" + std::to_string(c.arguments + 1) + ")"), "");
    const bool swapped = std::string(c.label) == "Summe(b;a)";
    EXPECT_EQ(Var(swapped ? "b" : "a"), id + "1");
    EXPECT_EQ(Var(swapped ? "a" : "b"), c.arguments >= 2 ? id + "2" : "5");
    // The case of the ID is the case of the stored names.
    EXPECT_EQ(CurrentScript().Variables->Vars()[0].Name, id + ".Parameter");
  }
}

TEST_F(CallParameters, OnlyDeclaredParametersReachTheSystemVariableWriter) {
  std::vector<std::string> offered;
  SysVars().SetSysVar = [&offered](const std::string& name, std::string&, std::string&,
                                   std::string&) {
    offered.push_back(name);
    return false;
  };
  Bind("Summe", "Summe(a)", "1");
  EXPECT_EQ(offered, std::vector<std::string>{"A"});
}

// When the writer leaves every declared name to the variables at once, they are
// bound without offering them; when it may take one, that one reaches it and the
// others are still bound.
TEST_F(CallParameters, DeclaredNamesTheWriterLeavesAtOnceAreBoundWithoutOffer) {
  std::vector<std::string> offered;
  SysVars().SetSysVar = [&offered](const std::string& name, std::string&, std::string&,
                                   std::string&) {
    offered.push_back(name);
    return false;
  };
  SysVars().LeavesName = [](std::string_view name) { return name != "B"; };
  Bind("Summe", "Summe(a;b;c)", "1;2;3");
  EXPECT_EQ(offered, std::vector<std::string>{"B"});
  EXPECT_EQ(Var("a"), "1");
  EXPECT_EQ(Var("b"), "2");
  EXPECT_EQ(Var("c"), "3");
  offered.clear();
  SysVars().LeavesName = [](std::string_view) { return true; };
  Bind("Summe", "Summe(a;b;c)", "4;5;6");
  EXPECT_TRUE(offered.empty());
  EXPECT_EQ(Var("a"), "4");
  EXPECT_EQ(Var("b"), "5");
  EXPECT_EQ(Var("c"), "6");
}

// The writer may run script code that binds a call of the same ID (a function
// calling itself): the declared parameters after it still take this call's own
// arguments.
TEST_F(CallParameters, ACallBoundWhileTheWriterRunsLeavesThisCallsArguments) {
  bool nested = false;
  SysVars().LeavesName = [](std::string_view name) { return name != "A"; };
  SysVars().SetSysVar = [this, &nested](const std::string& name, std::string&, std::string&,
                                        std::string&) {
    if (name == "A" && !std::exchange(nested, true)) Bind("Summe", "Summe(a;b)", "9;8");
    return false;
  };
  Bind("Summe", "Summe(a;b)", "1;2");
  EXPECT_TRUE(nested);
  EXPECT_EQ(Var("a"), "1");
  EXPECT_EQ(Var("b"), "2");
  EXPECT_EQ(Var("Summe.Parameter(2)"), "8");  // the nested call's binding came last
}

}  // namespace
}  // namespace qz::test
