// Calculations and conditions on every pass of a loop, in real runs: a variable
// that a called label sets to a number, a text, an expression and a negative
// number in turn is read as it stands on the pass after.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs/common_dialogs.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

// The lines a called label runs on the pass of the loop counter i that it names.
using PassChange = std::pair<const char*, std::vector<std::string>>;

// Ends the label's lines with each change under its pass, and the return.
void EndWithPassChanges(std::vector<std::string>& lines, std::span<const PassChange> changes) {
  for (const auto& [pass, change] : changes) {
    lines.push_back(If("[i]=" + std::string(pass)));
    lines.insert(lines.end(), change.begin(), change.end());
    lines.push_back(EndIf());
  }
  lines.push_back(Return());
}

TEST(PreparedCalculationRun, EachPassReadsTheValueAsItStandsThen) {
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines({
      Assign("v1", "41"),
      Assign("v2", "abc"),
      Assign("v3", "2*3"),
      Assign("v4", "-3"),
      Assign("v5", "7"),
      Line("33", {"Zi", "S1", "E5"}),
      Line("44", {" Setze"}),
      Calculate("y", "[x]+1"),
      Trace("[y]"),
      If("[y]>5"),
      Trace("gross"),
      EndIf(),
      Calculate("z", "[y]*[x]-[i]"),
      Trace("[z]"),
      Line("34"),
      Calculate("k", "0"),
      Line("33"),
      Calculate("k", "[k]+1"),
      Trace("u[k]"),
      Line("34", {" [k]>=3"}),
      ShowTraceAndEnd(),
      Label("Setze"),
      Assign("x", "[v[i]]"),
      Return(),
  });
  // "abc+1" is 1, "2*3+1" is 7, "1*abc-2" is -2, "7*2*3-3" is 39; then a loop
  // until k reaches 3.
  EXPECT_EQ(ShownTrace(run), "42;gross;1721;1;-2;7;gross;39;-2;2;8;gross;51;u1;u2;u3;");
}

// A loop counter carried through its digits ("99" to "100"), across zero, and
// after the body wrote its variable as a text ("0098") or appended to it: each
// pass shows the text the number is written as.
TEST(PreparedCalculationRun, ACounterIsWrittenAsItsNumberOnEveryPass) {
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines({
      Line("33", {"Zi", "S8", "E1002"}),
      Trace("[i]"),
      If("[i]=9"),
      Assign("i", "0098"),
      EndIf(),
      If("[i]=100"),
      Line("22", {" 9", "=i", "A"}),
      EndIf(),
      Line("34"),
      Trace("[i]"),
      Line("33", {"Zj", "S-2", "E1"}),
      Trace("[j]"),
      Line("34"),
      Trace("[j]"),
      Line("33", {"Zk", "S998", "E1000"}),
      Trace("[k]"),
      Line("34"),
      Trace("[k]"),
      Line("33", {"Zm", "S0.5", "E3"}),
      Trace("[m]"),
      Line("34"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run), "8;9;99;100;1010;-2;-1;0;1;2;998;999;1000;1001;0,5;1,5;2,5;");
}

// A variable a calculation writes on every pass, changed between the passes by
// a called label: to a text, by an append, to "-0" and by a calculation of its
// own. Each pass reads the text as it then stands, and the negative number
// after "-" takes the textual reading ("1--6" is 7).
TEST(PreparedCalculationRun, ACalculatedVariableIsReadAsItsTextAfterEveryChange) {
  std::vector<std::string> lines = {
      Calculate("x", "98"),    Line("33", {"Zi", "S1", "E6"}),
      Calculate("x", "[x]+1"), Trace("[x]"),
      Line("44", {" Setze"}),  Line("34"),
      Calculate("y", "1-[x]"), Trace("[y]"),
      ShowTraceAndEnd(),       Label("Setze"),
  };
  const std::pair<const char*, std::string> changes[] = {
      {"2", Assign("x", "abc")},
      {"3", Line("22", {" 9", "=x", "A"})},
      {"4", Assign("x", "-0")},
      {"5", Calculate("x", "0-7")},
  };
  for (const auto& [pass, change] : changes) {
    lines.insert(lines.end(), {If("[i]=" + std::string(pass)), change, EndIf()});
  }
  lines.push_back(Return());
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines(lines);
  EXPECT_EQ(ShownTrace(run), "99;100;1;20;1;-6;7;");
}

// Checks that each pass of a trace ("prepared|textual|...;") gives the same on
// both sides of each pair of its "|"-separated parts.
void ExpectPairsAlike(const std::string& trace) {
  std::vector<std::string> passes = SplitAt(trace, ';');
  passes.pop_back();  // the nothing after the last ";"
  for (const std::string& pass : passes) {
    const std::vector<std::string> parts = SplitAt(pass, '|');
    ASSERT_EQ(parts.size() % 2, 0u) << pass;
    for (size_t part = 0; part < parts.size(); part += 2) {
      EXPECT_EQ(parts[part], parts[part + 1]) << "pass \"" << pass << "\" part " << part;
    }
  }
}

// A calculation of two variables on every pass, the second set by a called
// label to a number, a text, an expression, an exponent, a hexadecimal text, a
// number after a blank and "-0", and the first carried past 1e15: each pass
// gives what the same calculation gives with blanks around its operator, which
// is always worked out from its expanded text.
TEST(PreparedCalculationRun, EachSlotIsReadAsItsTextStandsWhenItsValueChangesKind) {
  std::vector<std::string> lines = {
      Calculate("p", "0"),
      Calculate("q", "0"),
      Assign("d", "1"),
      Line("33", {"Zi", "S1", "E10"}),
      Line("44", {" Setze"}),
      Calculate("p", "[p]+[d]"),
      Calculate("q", "[q] + [d]"),
      Trace("[p]|[q]"),
      Line("34"),
      ShowTraceAndEnd(),
      Label("Setze"),
  };
  const PassChange changes[] = {
      {"2", {Assign("d", "abc")}},
      {"3", {Assign("d", "2*3")}},
      {"4", {Assign("d", "1e3")}},
      {"5", {Assign("d", "0x10")}},
      {"6", {Assign("d", " 5")}},
      {"7", {Assign("d", "-0")}},
      {"8",
       {Calculate("p", "999999999999998"), Calculate("q", "999999999999998"), Assign("d", "1")}},
  };
  EndWithPassChanges(lines, changes);
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines(lines);
  const std::string trace = ShownTrace(run);
  // Each pass: the prepared and the textual way agree.
  ExpectPairsAlike(trace);
  EXPECT_EQ(trace,
            "1|1;1|1;7|7;1007|1007;1007|1007;1012|1012;1012|1012;999999999999999|999999999999999;"
            "1E+15|1E+15;1E+15|1E+15;");
}

// Every comparison of two variables, a function's calculated return around two
// calls, and a sum around a stack read by position, on every pass while a
// called label sets the variables to numbers, equal numbers, negative ones,
// texts, numbers after a blank, exponents, a reference, long numbers, leading
// zeros and digits followed by letters or a bracket: each
// gives what the same text gives with blanks around its operators, which is
// always worked out from its expanded text.
TEST(PreparedCalculationRun, ComparisonsAndCallsGiveWhatTheirTextGivesOnEveryPass) {
  const std::vector<std::string> operators = {"<", "<>", "<=", ">", ">=", "=", "!"};
  std::vector<std::string> lines = {
      Assign("STAPEL(s).AUFLEGEN", "4"),  Assign("STAPEL(s).AUFLEGEN", "-6"),
      Assign("STAPEL(s).AUFLEGEN", "x"),  Assign("STAPEL(s).AUFLEGEN", "007"),
      Assign("STAPEL(s).AUFLEGEN", "5abc"), Assign("STAPEL(s).AUFLEGEN", "-0"),
      Assign("STAPEL(s).AUFLEGEN", "12345678901234567"), Calculate("sum", "0"),
      Line("33", {"Zi", "S1", "E14"}),    Line("44", {" Setze"}),
  };
  std::string shown;
  for (size_t k = 0; k < operators.size(); ++k) {
    const std::string name = "c" + std::to_string(k);
    lines.push_back(Calculate(name + "p", "[x]" + operators[k] + "[y]"));
    lines.push_back(Calculate(name + "t", "[x] " + operators[k] + " [y]"));
    shown += "[" + name + "p]|[" + name + "t]|";
  }
  lines.push_back(If("[x]<[y]"));
  lines.push_back(Assign("wennp", "ja[i]"));
  lines.push_back(Else());
  lines.push_back(Assign("wennp", "nein[i]"));
  lines.push_back(EndIf());
  lines.push_back(If("[x] < [y]"));
  lines.push_back(Assign("wennt", "ja[i]"));
  lines.push_back(Else());
  lines.push_back(Assign("wennt", "nein[i]"));
  lines.push_back(EndIf());
  lines.push_back(Calculate("fp", "[Qz.FUNKTION.Beide [x]]"));
  lines.push_back(Calculate("ft", "[Qz.FUNKTION.Getrennt [x]]"));
  lines.push_back(Calculate("sp", "[sum]+[Qz.STAPEL(s).WERT [y]]"));
  lines.push_back(Calculate("st", "[sum] + [Qz.STAPEL(s).WERT [y]]"));
  lines.push_back(Trace(shown + "[wennp]|[wennt]|[fp]|[ft]|[sp]|[st]"));
  lines.push_back(Calculate("sum", "[sp]"));
  lines.push_back(Line("34"));
  lines.push_back(ShowTraceAndEnd());
  // The same two calls, calculated as the line stands and with blanks: one
  // gives its argument, the other the reference to it as written, which the
  // calculation's text then expands.
  lines.push_back(Label("FUNKTION.Eins(a)"));
  lines.push_back(Line("45", {"A[a]"}));
  lines.push_back(Label("FUNKTION.Roh(a)"));
  lines.push_back(Line("45", {"A[a]", "O"}));
  lines.push_back(Label("FUNKTION.Beide(a)"));
  lines.push_back(Line("45", {"A[Qz.FUNKTION.Eins [a]]+[Qz.FUNKTION.Roh [a]]", "B"}));
  lines.push_back(Label("FUNKTION.Getrennt(a)"));
  lines.push_back(Line("45", {"A[Qz.FUNKTION.Eins [a]] + [Qz.FUNKTION.Roh [a]]", "B"}));
  lines.push_back(Label("Setze"));
  const std::vector<std::pair<std::string, std::string>> values = {
      {"1", "2"},     {"2", "2"},     {"-3", "2"},   {"abc", "0"},   {"5", "-5"},
      {" 5", "5"},    {"1e3", "1000"}, {"[y]", "3"}, {"999999999999999", "1"},
      {"-0", "0"},   {"007", "7"},    {"5abc", "5"}, {"1]", "1"},
      {"12345678901234567", "1"},
  };
  for (size_t pass = 0; pass < values.size(); ++pass) {
    lines.push_back(If("[i]=" + std::to_string(pass + 1)));
    lines.push_back(Assign("x", values[pass].first));
    lines.push_back(Assign("y", values[pass].second));
    lines.push_back(EndIf());
  }
  lines.push_back(Return());
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines(lines);
  const std::string trace = ShownTrace(run);
  ExpectPairsAlike(trace);
  // The first passes as numbers: 1 against 2, then 2 against 2; the calls
  // give x twice, the stack's second item is -6 and adds up.
  EXPECT_TRUE(trace.starts_with("-1|-1|-1|-1|-1|-1|0|0|0|0|0|0|-1|-1|ja1|ja1|2|2|-6|-6;"
                                "0|0|0|0|-1|-1|0|0|-1|-1|-1|-1|0|0|nein2|nein2|4|4|-12|-12;"))
      << trace;
}

// A calculated number whose target the system-variable writer takes reaches the
// writer as its text; a plain variable beside it keeps counting.
TEST(PreparedCalculationRun, ACalculatedNumberReachesASystemVariableThroughItsWriter) {
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines({
      Calculate("x", "3"),
      Calculate("SYSTEM.EXITCODE", "[x]*2+1"),
      Calculate("x", "[x]+1"),
      Trace("[x]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run), "4;");
  EXPECT_EQ(run.exitCode, 7);
}

// One appending line whose target a variable names, run on every pass while a
// called label names another target, the same one in another case, or rewrites
// the target's text: each pass appends to what the name reads then.
TEST(PreparedCalculationRun, AnAppendGoesOntoTheVariableItsTargetNamesOnEveryPass) {
  std::vector<std::string> lines = {
      Assign("ziel", "a"),
      Assign("b", "-"),
      Line("33", {"Zi", "S1", "E6"}),
      Line("44", {" Setze"}),
      Line("22", {" [i]", "=[ziel]", "A"}),
      Trace("[a]/[b]"),
      Line("34"),
      ShowTraceAndEnd(),
      Label("Setze"),
  };
  const PassChange changes[] = {
      {"3", {Assign("ziel", "b")}},
      {"4", {Assign("ziel", "A")}},
      {"5", {Assign("a", "neu"), Assign("ziel", "a")}},
  };
  EndWithPassChanges(lines, changes);
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines(lines);
  EXPECT_EQ(ShownTrace(run), "1/-;12/-;12/-3;124/-3;neu5/-3;neu56/-3;");
}

}  // namespace
}  // namespace qz::test
