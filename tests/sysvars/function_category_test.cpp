// Script functions in a started run of fixture routines: the forms of a
// reference (arguments after it or in parentheses, a result field), the
// function's own scope with the caller's as its parent, the caller's scope and
// event setting back on every way out, a function of the macro context, and a
// function that is missing or cannot run.
#include "sysvars/script/function_category.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "support/label_fixture.h"

namespace qz::test {
namespace {

class ScriptFunctions : public LabelFixture {
 protected:
  ScriptFunctions() {
    AddLine(kWork, 0, "main");
    StartRun();
    qz::Run().gCurLine = 1;
  }
  // The label "FUNKTION.<name>(<parameters>)" with one work line and a return.
  void AddFunction(const std::string& name, const std::string& parameters) {
    AddLabel("FUNKTION." + name + "(" + parameters + ")");
    AddLine(kWork, 0, name);
    AddLine(kReturn);
  }
  // The same in the macro context, the work line's routine named apart.
  static void AddMacroFunction(const std::string& label, const std::string& routine) {
    clScriptContext& macro = MacroScript();
    clScriptLine& labelLine = macro.AddLine();
    labelLine.Command = kLabelCommand;
    labelLine.SetOption(" ", label);
    clScriptLine& work = macro.AddLine();
    work.Command = kWork;
    work.SetOption(" ", routine);
    macro.AddLine().Command = kReturn;
  }
  static std::string Var(const std::string& name) {
    return CurrentScript().Variables->GetVar(name);
  }
};

TEST_F(ScriptFunctions, TheFormsOfAReferenceReachTheSameFunction) {
  AddFunction("Quadrat", "x");
  OnWork("Quadrat", [] {
    const int x = std::stoi(Var("x"));
    CurrentScript().ReturnValue = std::to_string(x * x) + ";\"a;b\";Ende";
  });
  struct Case {
    const char* reference;
    const char* args;
    const char* result;
  };
  // With arguments after the reference, its parentheses pick the field.
  const Case cases[] = {
      {"FUNKTION.Quadrat", "7", "49;\"a;b\";Ende"}, {"FUNKTION.Quadrat(7)", "", "49;\"a;b\";Ende"},
      {"FUNKTION.quadrat(7)(1)", "", "49"},         {"FUNKTION.Quadrat(3)(2)", "", "\"a;b\""},
      {"FUNKTION.Quadrat(2)", "6", "\"a;b\""},      {"FUNKTION.Quadrat(3)(1+2)", "", "Ende"},
      {"FUNKTION.Quadrat(3)(4)", "", ""},           {"FUNKTION.Quadrat(3)(1000000)", "", ""},
  };

  for (const Case& c : cases) {
    EXPECT_EQ(CallScriptFunction(c.reference, c.args), c.result) << c.reference << " " << c.args;
  }
  EXPECT_EQ(ran_.size(), std::size(cases));
  // From a site of its own each form gives the same on its first call and on
  // the calls after, which take the reference as the site kept it.
  for (const Case& c : cases) {
    FunctionCallSite site;
    for (int call = 0; call < 2; ++call) {
      EXPECT_EQ(CallScriptFunction(c.reference, c.args, &site), c.result)
          << c.reference << " " << c.args << " call " << call;
    }
  }
  EXPECT_EQ(ran_.size(), 3 * std::size(cases));
}

TEST_F(ScriptFunctions, AFunctionRunsInItsOwnScopeAndTheCallersComesBack) {
  AddFunction("Teile", "a;b=5");
  CurrentScript().Variables->SetVar("a", "vom Aufrufer", true);
  const std::shared_ptr<clVarContext> caller = CurrentScript().Variables;
  qz::Run().gSuppressEvents = true;
  std::vector<std::string> seen;
  OnWork("Teile", [&] {
    const clVarContext& own = *CurrentScript().Variables;
    seen = {Var("a"), Var("b"), Var("Teile.ParameterAnzahl"),
            own.ParentContext.lock() == caller ? "Eltern" : "fremd",
            qz::Run().gSuppressEvents ? "gesperrt" : "frei"};
    CurrentScript().Variables->SetVar("FUNKTION.Teile", "Ergebnis " + Var("a"), true);
  });
  EXPECT_EQ(CallScriptFunction("FUNKTION.Teile", "1"), "Ergebnis 1");
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "5", "1", "Eltern", "frei"}));
  EXPECT_EQ(CurrentScript().Variables, caller);
  EXPECT_EQ(Var("a"), "vom Aufrufer");
  EXPECT_EQ(Var("FUNKTION.Teile"), "");
  EXPECT_TRUE(qz::Run().gSuppressEvents);
}

TEST_F(ScriptFunctions, AWayOutThroughTheProgramEndStillPutsTheCallerBack) {
  AddFunction("Ende", "");
  OnWork("Ende", [] { throw ProgramEnded{0}; });
  const std::shared_ptr<clVarContext> caller = CurrentScript().Variables;
  qz::Run().gSuppressEvents = true;
  EXPECT_THROW(CallScriptFunction("FUNKTION.Ende", ""), ProgramEnded);
  EXPECT_EQ(CurrentScript().Variables, caller);
  EXPECT_TRUE(qz::Run().gSuppressEvents);
}

TEST_F(ScriptFunctions, AFunctionOfTheMacroContextRunsThereWithItsOwnVariables) {
  clScriptContext& macro = MacroScript();
  macro.AddLine().Command = kWork;
  AddMacroFunction("FUNKTION.Makro(a)", "Makro");
  std::vector<bool> inMacro;
  OnWork("Makro", [&] {
    inMacro.push_back(&CurrentScript() == &MacroScript());
    CurrentScript().Variables->SetVar("FUNKTION.Makro", "m" + Var("a"), true);
  });
  const std::shared_ptr<clVarContext> caller = CurrentScript().Variables;
  EXPECT_EQ(CallScriptFunction("FUNKTION.Makro", "5"), "m5");
  EXPECT_EQ(inMacro, std::vector<bool>{true});
  // Calls in a loop find it again, though the current script has no such label.
  EXPECT_EQ(CallScriptFunction("FUNKTION.Makro", "6"), "m6");
  EXPECT_EQ(CallScriptFunction("FUNKTION.makro", "7"), "m7");
  EXPECT_EQ(inMacro, std::vector<bool>(3, true));
  EXPECT_EQ(CurrentScript().Variables, caller);
  EXPECT_EQ(macro.Variables->ParaValues.Find("Makro"), nullptr);
  EXPECT_TRUE(macro.Variables->ParentContext.expired());
}

TEST_F(ScriptFunctions, AMissingFunctionOrAStoppedRunRunsNothing) {
  AddFunction("Da", "");
  OnWork("Da", [] { CurrentScript().ReturnValue = "lief"; });
  EXPECT_EQ(CallScriptFunction("FUNKTION.Fehlt", "1"), "");
  EXPECT_EQ(CallScriptFunction("FUNKTION", ""), "");
  qz::Run().gRunning = false;
  EXPECT_EQ(CallScriptFunction("FUNKTION.Da", ""), "");
  EXPECT_TRUE(ran_.empty());
}

// Lines added and a label switched off are seen by the next call, though calls
// remember where they found their labels.
TEST_F(ScriptFunctions, TheNextCallSeesFunctionsAddedOrSwitchedOff) {
  EXPECT_EQ(CallScriptFunction("FUNKTION.Spaet", ""), "");
  AddFunction("Spaet", "");
  OnWork("Spaet", [] { CurrentScript().ReturnValue = "lief"; });
  CurrentScript().InitializeLabels();
  EXPECT_EQ(CallScriptFunction("FUNKTION.Spaet", ""), "lief");
  CurrentScript().Cmd(2)->Flags = lineflag::kSwitchedOff;
  EXPECT_EQ(CallScriptFunction("FUNKTION.Spaet", ""), "");
  EXPECT_EQ(ran_, std::vector<std::string>{"Spaet"});
}

// One site called from again and again: it sees a function added, its label
// switched off and on again, and the script in use replaced by another that
// has the function at another line, or none (the macro context's then runs).
TEST_F(ScriptFunctions, ACallSiteFindsTheFunctionThatStandsNow) {
  FunctionCallSite site;
  auto call = [&] { return CallScriptFunction("FUNKTION.Spaet", "", &site); };
  EXPECT_EQ(call(), "");
  AddFunction("Spaet", "");
  OnWork("Spaet", [] { CurrentScript().ReturnValue = "hier"; });
  EXPECT_EQ(call(), "hier");
  EXPECT_EQ(call(), "hier");
  clScriptLine& label = *CurrentScript().Cmd(2);
  label.Flags = lineflag::kSwitchedOff;
  EXPECT_EQ(call(), "");
  label.Flags = 0;
  EXPECT_EQ(call(), "hier");

  const std::shared_ptr<clScriptContext> first = Scripts().gCurrentScript;
  auto other = std::make_shared<clScriptContext>();
  Scripts().gCurrentScript = other;
  AddLine(kWork, 0, "main");
  AddLine(kWork, 0, "main");
  AddLabel("FUNKTION.Spaet()");
  AddLine(kWork, 0, "Anders");
  AddLine(kReturn);
  OnWork("Anders", [] { CurrentScript().ReturnValue = "dort"; });
  EXPECT_EQ(call(), "dort");
  Scripts().gCurrentScript = first;
  EXPECT_EQ(call(), "hier");
  Scripts().gCurrentScript = other;
  EXPECT_EQ(call(), "dort");

  AddMacroFunction("FUNKTION.Spaet()", "Makro");
  OnWork("Makro", [] { CurrentScript().ReturnValue = "makro"; });
  other->Cmd(3)->Flags = lineflag::kSwitchedOff;
  EXPECT_EQ(call(), "makro");
  EXPECT_EQ(call(), "makro");
  Scripts().gCurrentScript = first;
  EXPECT_EQ(call(), "hier");
  EXPECT_EQ(ran_, (std::vector<std::string>{"Spaet", "Spaet", "Spaet", "Anders", "Spaet", "Anders",
                                            "Makro", "Makro", "Spaet"}));
}

}  // namespace
}  // namespace qz::test
