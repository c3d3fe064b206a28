// Script functions in real runs: FUNKTION references with arguments after a
// blank and in parentheses, result fields, the result variable as fallback, a
// missing function, local variables, recursion to the limit of the return stack
// and beyond it, an error inside a function body, and BEARBEITE without a search.
// Scripts report through a trace variable that a leave command shows in a box.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

// The return command with a value, evaluated as an expression.
std::string ReturnNumber(const std::string& expression) {
  return Line("45", {"A" + expression, "B"});
}
std::string ReturnText(const std::string& text) { return Line("45", {"A" + text}); }

// A function that recurses: Tiefe(n) runs n + 1 levels deep and gives n.
std::vector<std::string> DepthFunction() {
  return {
      Label("FUNKTION.Tiefe(n)"),
      If("[n]>0"),
      Calculate("m", "[n]-1"),
      ReturnNumber("[Qz.FUNKTION.Tiefe [m]]+1"),
      EndIf(),
      ReturnNumber("0"),
  };
}

// The sanitizers make every frame of a nested run several times larger, so 600
// levels no longer fit the default 8 MB stack and the run loop's stack guard ends
// the program first. A sanitized build gives the programs it starts a stack as
// much larger as its frames are, so the return stack stays the limit under test.
class StackForDeepRecursion {
 public:
  StackForDeepRecursion() {
#ifdef QUAZOR_SANITIZED
    getrlimit(RLIMIT_STACK, &saved_);
    rlimit larger = saved_;
    constexpr rlim_t kSanitizedStack = 64ull << 20;
    if (larger.rlim_cur != RLIM_INFINITY && larger.rlim_cur < kSanitizedStack) {
      larger.rlim_cur = larger.rlim_max == RLIM_INFINITY
                            ? kSanitizedStack
                            : std::min(kSanitizedStack, larger.rlim_max);
      changed_ = setrlimit(RLIMIT_STACK, &larger) == 0;
    }
#endif
  }
  ~StackForDeepRecursion() {
    if (changed_) setrlimit(RLIMIT_STACK, &saved_);
  }
  StackForDeepRecursion(const StackForDeepRecursion&) = delete;
  StackForDeepRecursion& operator=(const StackForDeepRecursion&) = delete;

 private:
  rlimit saved_{};
  bool changed_ = false;
};

class ScriptFunctionRun : public ::testing::Test {
 protected:
  ScriptRun RunScript(std::vector<std::string> lines, const std::vector<std::string>& more = {}) {
    lines.insert(lines.end(), more.begin(), more.end());
    return harness_.RunLines(lines);
  }
  static std::string TraceOf(const ScriptRun& run) { return ShownTrace(run); }

  ScriptHarness harness_;
};

TEST_F(ScriptFunctionRun, FunctionsReturnTheirValuesFieldsAndFallbacks) {
  const ScriptRun run = RunScript({
      Assign("x", "vom Aufrufer"),
      Trace("[Qz.FUNKTION.Quadrat 7]"),
      Trace("[Qz.FUNKTION.Quadrat(8)]"),
      Trace("[Qz.FUNKTION.Teile(a;b;c)(2)]"),
      Trace("[Qz.FUNKTION.Zitat()(2)]"),
      Trace("[Qz.FUNKTION.Teile(a;b;c)(4)]"),
      Trace("[Qz.FUNKTION.Ohne 5]"),
      Trace("[Qz.FUNKTION.Fehlt 1]"),
      Trace("[Qz.FUNKTION.Zaehlen]"),
      Trace("[x]/[n]/[Quadrat.Parameter]"),
      ShowTraceAndEnd(),
      Label("FUNKTION.Quadrat(x)"),
      ReturnNumber("[x]*[x]"),
      Label("FUNKTION.Teile(a;b;c)"),
      ReturnText("[c];[b];[a]"),
      Label("FUNKTION.Zitat()"),
      ReturnText("x;\"y;z\";w"),
      // No return value: the result is the variable named like the function.
      Label("FUNKTION.Ohne(p)"),
      Assign("FUNKTION.Ohne", "ohne[p]"),
      Return(),
      // Its own variables start empty in every call; the caller's stay out of reach.
      Label("FUNKTION.Zaehlen()"),
      Calculate("n", "[n]+1"),
      ReturnText("[n]:[x]:[Quadrat.ParameterAnzahl]:[KONTEXTTIEFE]"),
  });
  EXPECT_EQ(TraceOf(run), "49;64;b;\"y;z\";;ohne5;;1:::1;vom Aufrufer//;") << run.err;
  EXPECT_EQ(run.dialogs.size(), 1u);
}

// Arguments as the call writes them: blanks kept, quoted parts whole, a call in
// an argument worked out first, fewer or more arguments than declared; the
// parameters read back as the function sees them.
TEST_F(ScriptFunctionRun, ArgumentsReachTheFunctionAsWritten) {
  struct Case {
    std::string call;
    std::string result;
  };
  const std::vector<Case> cases = {
      {"[Qz.FUNKTION.Zeige x y;[z]]", "x y;zet|2|zet|x y|zet"},
      {"[Qz.FUNKTION.Zeige(x y;[z])]", "x y;zet|2|zet|x y|zet"},
      {"[Qz.FUNKTION.Zeige eins]", "eins|1||eins|vorgabe"},
      {"[Qz.FUNKTION.Zeige a;b;c]", "a;b;c|3|b|a|b"},
      {"[Qz.FUNKTION.Zeige(\"a;b\";c)]", "\"a;b\";c|2|c|a;b|c"},
      {"[Qz.FUNKTION.Zeige [Qz.FUNKTION.Zeige(7;8)(2)]; 9]", "8|2|8|7|8; 9|2| 9|8|2|8|7|8| 9"},
      {"[Qz.FUNKTION.Zeige(;)]", ";|2|||vorgabe"},
  };
  std::vector<std::string> lines = {Assign("z", "zet")};
  for (const Case& c : cases) lines.push_back(Trace("<" + c.call + ">"));
  lines.push_back(ShowTraceAndEnd());
  lines.push_back(Label("FUNKTION.Zeige(p;q=vorgabe)"));
  lines.push_back(
      ReturnText("[Zeige.Parameter]|[Zeige.ParameterAnzahl]|[Zeige.Parameter(2)]|[p]|[q]"));
  std::string expected;
  for (const Case& c : cases) expected += "<" + c.result + ">;";
  const ScriptRun run = RunScript(lines);
  EXPECT_EQ(TraceOf(run), expected) << run.err;
  EXPECT_EQ(run.dialogs.size(), 1u);
}

// A calculated return reads its variables as the text would, whatever they
// hold from call to call: a number, an expression, blanks, a text that is no
// number, a call inside the calculation.
TEST_F(ScriptFunctionRun, ACalculatedReturnGivesWhatItsTextGivesOnEveryCall) {
  const std::vector<std::string> arguments = {"7", "2*3", " 5", "-0", "0.5", "1e3", "7"};
  std::vector<std::string> lines;
  for (const std::string& argument : arguments) {
    lines.push_back(Trace("<[Qz.FUNKTION.Quadrat " + argument + "]>"));
  }
  lines.push_back(Trace("<[Qz.FUNKTION.Summe 4]>"));
  lines.push_back(ShowTraceAndEnd());
  lines.push_back(Label("FUNKTION.Quadrat(x)"));
  lines.push_back(ReturnNumber("[x]*[x]"));
  lines.push_back(Label("FUNKTION.Summe(x)"));
  lines.push_back(ReturnNumber("[Qz.FUNKTION.Quadrat [x]]+[x]"));
  const ScriptRun run = RunScript(lines);
  EXPECT_EQ(TraceOf(run), "<49>;<36>;<25>;<0>;<0,25>;<1000000>;<49>;<20>;") << run.err;
  EXPECT_EQ(run.dialogs.size(), 1u);
}

// A function returning one variable's reference gives what the reference gives
// on every call, whatever the variable holds then: a plain text, a text with a
// reference of its own (scanned again), a "]", nothing, no such variable.
TEST_F(ScriptFunctionRun, AReturnedVariableGivesWhatItsReferenceGivesOnEveryCall) {
  const ScriptRun run = RunScript({
      Trace("<[Qz.FUNKTION.Gib 1]><[Qz.FUNKTION.Gib 2]><[Qz.FUNKTION.Gib 3]>"),
      Trace("<[Qz.FUNKTION.Gib 4]><[Qz.FUNKTION.Gib 5]><[Qz.FUNKTION.Gib 1]>"),
      ShowTraceAndEnd(),
      Label("FUNKTION.Gib(n)"),
      Assign("y", "why"),
      If("[n]=1"),
      Assign("v", "eins"),
      EndIf(),
      If("[n]=2"),
      Assign("v$", "[y]"),
      EndIf(),
      If("[n]=3"),
      Assign("v", "a]b"),
      EndIf(),
      If("[n]=4"),
      Assign("v", ""),
      EndIf(),
      ReturnText("[v]"),
  });
  EXPECT_EQ(TraceOf(run), "<eins><why><a]b>;<><><eins>;") << run.err;
  EXPECT_EQ(run.dialogs.size(), 1u);
}

// A function whose value is its own reference leaves the reference as written,
// however its call is found: where the text stands (its name taken apart once)
// or in a value scanned again; the function takes another call and more names
// than the scan keeps apart meanwhile. A value that names another function is
// placed.
TEST_F(ScriptFunctionRun, AValueThatIsItsOwnReferenceLeavesTheCallAsWritten) {
  struct Case {
    std::string text;
    std::string result;
  };
  const std::vector<Case> cases = {
      {"[Qz.FUNKTION.Spiegel [i]]", "[Qz.FUNKTION.Spiegel #]"},
      {"[r]", "[Qz.FUNKTION.Spiegel 7]"},
      {"[Qz.FUNKTION.Spiegel [i]]", "[Qz.FUNKTION.Spiegel #]"},
      // The value is scanned again: the other function is called without arguments.
      {"[Qz.FUNKTION.Anders [i]]", "innen:"},
      {"[q]", "innen:"},
  };
  std::vector<std::string> lines = {
      Assign("auf", "["),
      Assign("r", "[auf$]Qz.FUNKTION.Spiegel 7]"),
      Assign("q", "[auf$]Qz.FUNKTION.Anders 7]"),
      Line("33", {"Zi", "S1", "E2"}),
  };
  for (const Case& c : cases) {
    lines.push_back(Assign("x", c.text));
    lines.push_back(Trace("<[x$]>"));
  }
  lines.insert(lines.end(), {Line("34"), ShowTraceAndEnd()});
  // A function that calls Innen and takes more names apart than the scan keeps,
  // each from a value scanned again ("[a1 x]" ... "[a9 x]"), then returns the
  // reference given, written with a final "[" (its own variables start empty).
  const auto addFunction = [&lines](const std::string& label, const std::string& returned) {
    lines.insert(lines.end(), {Label(label), Assign("auf", "["),
                               Assign("s", "[auf$]Qz.FUNKTION.Innen 2]"), Assign("t", "[s]")});
    for (int n = 1; n <= 9; ++n) {
      lines.push_back(Assign("u", "[auf$]a" + std::to_string(n) + " x]"));
      lines.push_back(Assign("t", "[u]"));
    }
    lines.insert(lines.end(), {Assign("w", "[auf$]" + returned), ReturnText("[w$]")});
  };
  addFunction("FUNKTION.Spiegel(p)", "FUNKTION.SPIEGEL]");
  addFunction("FUNKTION.Anders(p)", "FUNKTION.Innen]");
  lines.insert(lines.end(), {Label("FUNKTION.Innen(p)"), ReturnText("innen:[p]")});
  std::string expected;
  for (const char pass : {'1', '2'}) {
    for (const Case& c : cases) {
      std::string result = c.result;
      std::replace(result.begin(), result.end(), '#', pass);
      expected += "<" + result + ">;";
    }
  }
  const ScriptRun run = RunScript(lines);
  EXPECT_EQ(TraceOf(run), expected) << run.err;
  EXPECT_EQ(run.dialogs.size(), 1u);
}

// What a call leaves for the script to read, inside the function and after it:
// the routine name of its label line while it runs (gone once it returned, also
// in a function that called another), the return value, the parameter list of
// the call, a return from inside a loop, a function calling itself, and the
// event filter taking a call whose own parameter sets the filter variable.
TEST_F(ScriptFunctionRun, ACallLeavesItsRoutineNameReturnValueAndParametersAsBefore) {
  const ScriptRun run = RunScript({
      Assign("PROGRAMM.EREIGNISVARIABLE(?10)", "sperre"),
      Trace("a<[Qz.SKRIPT.AKTUELLESEREIGNIS]>"),
      Trace("b<[Qz.FUNKTION.Aussen 3]>"),
      Trace("c<[Qz.SKRIPT.AKTUELLESEREIGNIS]|[Qz.SKRIPT.R\xC3\x9C"
            "CKGABEWERT]|[Qz.PARAMETER.ANZAHL]>"),
      Trace("d<[Qz.FUNKTION.Aussen 9]>"),
      Trace("e<[Qz.FUNKTION.Aussen 2;1]|[Qz.SKRIPT.AKTUELLESEREIGNIS]|[Qz.SKRIPT.R\xC3\x9C"
            "CKGABEWERT]>"),
      Trace("f<[Qz.FUNKTION.Aussen 4]>"),
      Trace("g<[Qz.FUNKTION.Selbst 3]>"),
      ShowTraceAndEnd(),
      Label("FUNKTION.Aussen(n;sperre)"),
      Assign("vorher", "[Qz.SKRIPT.AKTUELLESEREIGNIS]/[Qz.PARAMETER.ANZAHL]/[Qz.PARAMETER.1]"),
      Line("33", {"Zi", "S1", "E5"}),
      If("[i]=2"),
      Assign("innen", "[Qz.FUNKTION.Innen [i];x]"),
      Assign("danach", "[Qz.SKRIPT.AKTUELLESEREIGNIS]/[Qz.PARAMETER.ANZAHL]/[Qz.PARAMETER.1]"),
      EndIf(),
      If("[i]=[n]"),
      ReturnText("[vorher] [innen] [danach] r[i]"),
      EndIf(),
      Line("34"),
      ReturnText("[vorher] [innen] [danach] ohne"),
      Label("FUNKTION.Innen(k)"),
      ReturnText("[k]:[Qz.SKRIPT.AKTUELLESEREIGNIS]:[Qz.PARAMETER.ANZAHL]"),
      Label("FUNKTION.Selbst(n)"),
      If("[n]>0"),
      Calculate("m", "[n]-1"),
      ReturnText("[n][Qz.SKRIPT.AKTUELLESEREIGNIS]([Qz.FUNKTION.Selbst "
                 "[m]])[Qz.SKRIPT.AKTUELLESEREIGNIS]"),
      EndIf(),
      ReturnText("0[Qz.SKRIPT.AKTUELLESEREIGNIS]"),
  });
  // The labels stand on lines 10 (Aussen), 22 (Innen) and 24 (Selbst); the
  // filter entry names line 10 and takes a call whose second argument is 1.
  EXPECT_EQ(TraceOf(run),
            "a<>;b<#10/1/3 2:#22:2 /1/3 r3>;c<|#10/1/3 2:#22:2 /1/3 r3|>;"
            "d<#10/1/9 2:#22:2 /1/9 ohne>;e<||>;f<#10/1/4 2:#22:2 /1/4 r4>;"
            "g<3#24(2#24(1#24(0#24)))>;")
      << run.err;
  EXPECT_EQ(run.dialogs.size(), 1u);
}

// A call's own variables are those it bound and assigned: after a call that
// bound more, and after a call made inside its own arguments, a call lists,
// counts and reads only its own, and so it reads its parameter list.
TEST_F(ScriptFunctionRun, ACallListsOnlyTheVariablesItsOwnCallMade) {
  const ScriptRun run = RunScript({
      Trace("<[Qz.FUNKTION.Liste w;x;y;z]>"),
      Trace("<[Qz.FUNKTION.Liste eins]>"),
      Trace("<[Qz.FUNKTION.Liste]>"),
      Trace("<[Qz.FUNKTION.Liste [Qz.FUNKTION.Letzter p;q;r];zwei]>"),
      ShowTraceAndEnd(),
      Label("FUNKTION.Liste(a;b)"),
      Assign("VAR(Eigene)._KOPIEREAUSSKRIPT", "*"),
      ReturnText("[Qz.VAR(Eigene)._ANZAHL]/[Liste.Parameter(3)]/[b]/[Qz.PARAMETER.ANZAHL]/"
                 "[Qz.PARAMETER(liste).WERT(3)]/[Qz.VAR(Eigene)._LISTE]"),
      Label("FUNKTION.Letzter(a;b;c)"),
      ReturnText("[c]"),
  });
  const std::string row = "\r\nListe.Parameter";
  EXPECT_EQ(TraceOf(run), "<8/y/x/4/y/Liste.Parameter=w;x;y;z" + row + "Anzahl=4" + row + "(1)=w" +
                              row + "(2)=x" + row + "(3)=y" + row + "(4)=z\r\na=w\r\nb=x>;" +
                              "<4///1//Liste.Parameter=eins" + row + "Anzahl=1" + row +
                              "(1)=eins\r\na=eins>;" + "<2///0//Liste.Parameter=" + row +
                              "Anzahl=0>;" + "<6//zwei/2//Liste.Parameter=r;zwei" + row +
                              "Anzahl=2" + row + "(1)=r" + row + "(2)=zwei\r\na=r\r\nb=zwei>;")
      << run.err;
  EXPECT_EQ(run.dialogs.size(), 1u);
}

// Declared names that meet each other or the call's own names, or that a row
// keeps otherwise (blanks around, a final "$"), and more rows than a small table
// scans: each call binds, lists and reads its variables as assignments in the
// order of binding leave them.
TEST_F(ScriptFunctionRun, DeclaredNamesThatMeetBindAsAssignmentsInTurnWould) {
  struct Case {
    std::string label;
    std::string arguments;
    std::string reads;
    std::string result;  // what reads gives, then the variables listed
  };
  // The call's own rows: "<name>.Parameter=<arguments>", its count and each argument.
  const auto callRows = [](const std::string& name, const std::vector<std::string>& arguments) {
    std::string joined;
    std::string each;
    for (size_t n = 0; n < arguments.size(); ++n) {
      joined += (n ? ";" : "") + arguments[n];
      each += "\r\n" + name + ".Parameter(" + std::to_string(n + 1) + ")=" + arguments[n];
    }
    return name + ".Parameter=" + joined + "\r\n" + name +
           ".ParameterAnzahl=" + std::to_string(arguments.size()) + each;
  };
  const std::vector<std::string> nine = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
  const std::vector<Case> cases = {
      {"Doppelt(a;A)", "1;2", "[a]", "2|" + callRows("Doppelt", {"1", "2"}) + "\r\nA=2"},
      {"Dollar(a$;a)", "1;2", "[a]", "2|" + callRows("Dollar", {"1", "2"}) + "\r\na=2"},
      // The declared name replaces the call's own row of that name.
      {"Punkt(Punkt.Parameter;b)", "1;2", "[Punkt.Parameter]/[b]",
       "0/2|Punkt.Parameter=1\r\nPunkt.ParameterAnzahl=2\r\nPunkt.Parameter(1)=1\r\n"
       "Punkt.Parameter(2)=2\r\nb=2"},
      {"Leer( a;a )", "1;2", "[a]", "2|" + callRows("Leer", {"1", "2"}) + "\r\na=2"},
      {"Gross(x;X)", "1", "[x]", "1|" + callRows("Gross", {"1"}) + "\r\nx=1"},
      {"Viele(a;b)", "1;2;3;4;5;6;7;8;9", "[a]/[b]/[Viele.Parameter(9)]",
       "1/2/9|" + callRows("Viele", nine) + "\r\na=1\r\nb=2"},
      {"Keine()", "1;2", "[Keine.Parameter(2)]", "2|" + callRows("Keine", {"1", "2"})},
  };
  std::vector<std::string> lines;
  std::string expected;
  for (const Case& c : cases) {
    const std::string call =
        "<[Qz.FUNKTION." + c.label.substr(0, c.label.find('(')) + " " + c.arguments + "]>";
    // Twice: the second call binds into the rows the first one left.
    lines.push_back(Trace(call));
    lines.push_back(Trace(call));
    expected += "<" + c.result + ">;<" + c.result + ">;";
  }
  lines.push_back(ShowTraceAndEnd());
  for (const Case& c : cases) {
    lines.push_back(Label("FUNKTION." + c.label));
    lines.push_back(Assign("VAR(Eigene)._KOPIEREAUSSKRIPT", "*"));
    lines.push_back(ReturnText(c.reads + "|[Qz.VAR(Eigene)._LISTE]"));
  }
  const ScriptRun run = RunScript(lines);
  EXPECT_EQ(TraceOf(run), expected) << run.err;
  EXPECT_EQ(run.dialogs.size(), 1u);
}

// A call in a loop whose argument value a called label changes between the
// passes: to a "]", a "[", a whole reference, a "\xA7", a final mark, nothing and
// blanks; and a call whose function name comes from a variable that names
// another function, then one that does not exist; and a category that reads an
// argument text the same way. Each pass gives what the text of the call gives
// then.
TEST_F(ScriptFunctionRun, ACallInALoopReadsItsArgumentsAndNameAsTheyStandOnEachPass) {
  const std::vector<std::pair<std::string, std::string>> passes = {
      {"5", "Echo"},     {"x]y", "Zwei"}, {"[b", "Echo"}, {"[auf$]b]", "Zwei"},
      {"5\xA7", "Echo"}, {"5$", "Zwei"},  {"", "Fehlt"},  {"a b; c", "Echo"},
  };
  std::vector<std::string> lines = {
      Assign("auf", "["),
      Assign("b", "B"),
      Assign("FUNKTION.Fehlt", "Variable"),
      Line("33", {"Zi", "S1", "E" + std::to_string(passes.size())}),
      Line("44", {" Setze"}),
      Assign("x", "[Qz.FUNKTION.Echo [a]]"),
      Assign("y", "[Qz.FUNKTION.[f] [i]]"),
      Assign("z", "[Qz.CODE.CRC [a]]"),
      Trace("[x$]|[y$]|[z$]"),
      Line("34"),
      ShowTraceAndEnd(),
      Label("FUNKTION.Echo(p)"),
      ReturnText("<[p$]>"),
      Label("FUNKTION.Zwei(p)"),
      ReturnText("2:[p$]"),
      Label("Setze"),
  };
  for (size_t pass = 0; pass < passes.size(); ++pass) {
    lines.insert(lines.end(),
                 {If("[i]=" + std::to_string(pass + 1)), Assign("a", passes[pass].first),
                  Assign("f", passes[pass].second), EndIf()});
  }
  lines.push_back(Return());
  const ScriptRun run = RunScript(lines);
  // "x]y": the "]" closes the call early; "[b": the value's "[" opens the reference;
  // "\xA7": the rest is the call's format.
  EXPECT_EQ(TraceOf(run),
            "<5>|<1>|-2068763730;<x>y]|2:2|-1931733373y];[Qz.FUNKTION.Echo B|<3>|[Qz.CODE.CRC B;"
            "<B>|2:4|1255198513;<5?>|<5>|1435434356;<5$>|2:6|-538233704;<>|Variable|0;"
            "<a b>|<8>|1267037153;")
      << run.err;
  EXPECT_EQ(run.dialogs.size(), 1u);
}

// A function whose label opens a local scope (option L) runs in it on top of
// its own; the caller's variables and parameter list stay as they were.
TEST_F(ScriptFunctionRun, AFunctionWithALocalScopeLeavesTheCallersVariables) {
  const ScriptRun run = RunScript({
      Assign("a", "aussen"),
      Trace("[Qz.FUNKTION.Lokal 5]|[a]|[Qz.FUNKTION.Lokal 6;7]|[b]|[Qz.PARAMETER.ANZAHL]"),
      ShowTraceAndEnd(),
      Line("19", {" FUNKTION.Lokal(a)", "L"}),
      Assign("b", "[a][a]"),
      ReturnText("[b]/[Qz.PARAMETER.ANZAHL]/[Lokal.Parameter]"),
  });
  // The return closes the local scope before it reads its value: b is gone.
  EXPECT_EQ(TraceOf(run), "/1/5|aussen|/2/6;7||;") << run.err;
  EXPECT_EQ(run.dialogs.size(), 1u);
}

TEST_F(ScriptFunctionRun, AFunctionRecursesFiveAndSixHundredLevels) {
  const StackForDeepRecursion stack;
  const ScriptRun run = RunScript(
      {
          Trace("[Qz.FUNKTION.Tiefe 500]"),
          Trace("[Qz.FUNKTION.Tiefe 599]"),
          ShowTraceAndEnd(),
      },
      DepthFunction());
  EXPECT_EQ(TraceOf(run), "500;599;") << run.err;
  EXPECT_EQ(run.dialogs.size(), 1u);
}

// Level 602 finds the return stack full: the overflow box, and the program ends
// without a crash and without the trace.
TEST_F(ScriptFunctionRun, SevenHundredLevelsStopWithTheOverflowBox) {
  const ScriptRun run = RunScript(
      {
          Trace("[Qz.FUNKTION.Tiefe 700]"),
          ShowTraceAndEnd(),
      },
      DepthFunction());
  ASSERT_FALSE(run.dialogs.empty()) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Fehler!");
  EXPECT_EQ(run.dialogs[0].text,
            "Stapel-\xC3\x9C"
            "berlauf!");
  EXPECT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(ScriptFunctionRun, AnErrorInsideAFunctionIsReportedAndTheFunctionGoesOn) {
  harness_.SetAnswers({"Ignorieren"});
  const ScriptRun run = RunScript({
      Trace("[Qz.FUNKTION.Teilen 6]"),
      ShowTraceAndEnd(),
      Label("FUNKTION.Teilen(a)"),
      Calculate("q", "[a]/0"),
      ReturnText("weiter[a]"),
  });
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Fehler beim Rechnen");
  EXPECT_EQ(TraceOf(run), "weiter6;");
}

TEST_F(ScriptFunctionRun, EditPositionsReadZeroBeforeAnySearch) {
  const ScriptRun run = RunScript({
      Trace("[Qz.BEARBEITE.OFFSET]/[Qz.BEARBEITE.L\xC3\x84NGE]/[Qz.BEARBEITE.XYZ]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(TraceOf(run), "0/0/;");
}

}  // namespace
}  // namespace qz::test
