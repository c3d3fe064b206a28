// The assignment command: each option and their order, the "$" rules, several
// assignments in one line, what reaches the system-variable writer, the command
// table, and bad input.
#include "commands/variables/assign_cmd.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/variables/register_variables.h"
#include "core/run/dispatch.h"
#include "model/script/script_line.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "services/sysvar_service.h"
#include "support/variable_fixture.h"

namespace qz {
namespace {

using vartest::VariableTest;

// A line of command 22: target, main parameter and option letters without values.
clScriptLine AssignLine(const std::string& target, const std::string& value,
                        const std::string& options = "") {
  clScriptLine line;
  line.Command = kAssignCommand;
  line.SetOption("=", target);
  line.SetOption(" ", value);
  for (const char option : options) line.SetOption(std::string(1, option));
  return line;
}

struct AssignOptionCase {
  const char* what;
  std::string target;
  std::string value;
  std::string options;
  std::optional<std::string> before;  // the target's value before the command
  std::string expected;               // the variable's value afterwards
};

class AssignOptionTest : public VariableTest,
                         public ::testing::WithParamInterface<AssignOptionCase> {
 protected:
  void ExpectStored() {
    const AssignOptionCase& c = GetParam();
    std::string variable = c.target;
    if (variable.ends_with('$')) variable.pop_back();
    Vars().SetVar("x", "wert");
    if (c.before) Vars().SetVar(variable, *c.before);

    AssignCmd(AssignLine(c.target, c.value, c.options));
    EXPECT_EQ(Vars().GetVar(variable), c.expected) << c.what;
  }
};

TEST_P(AssignOptionTest, StoresTheTransformedValue) { ExpectStored(); }

// The same when the writer leaves plain names to the variables at once, as the
// run time's writer does: values and numbers are then stored without the offer.
TEST_P(AssignOptionTest, StoresTheSameWhenPlainNamesAreLeftAtOnce) {
  SysVars().LeavesName = [](std::string_view name) { return name.find('.') == name.npos; };
  ExpectStored();
}

const std::string kPath = "C:\\Daten\\brief.txt";

INSTANTIATE_TEST_SUITE_P(
    Options, AssignOptionTest,
    ::testing::Values(
        AssignOptionCase{"expanded", "Ziel", "[x]!", "", {}, "wert!"},
        AssignOptionCase{"a $ target keeps the text", "Pfad$", "[x]", "", {}, "[x]"},
        AssignOptionCase{"E expands for a $ target", "Pfad$", "[x]", "E", {}, "wert"},
        AssignOptionCase{"U",
                         "Ziel",
                         "Gr\xF6\xDF"
                         "e",
                         "U",
                         {},
                         "GR\xD6\xDF"
                         "E"},
        AssignOptionCase{"U wins over L", "Ziel", "aB", "LU", {}, "AB"},
        AssignOptionCase{"L", "Ziel", "aB\xC4", "L", {}, "ab\xE4"},
        AssignOptionCase{"B adds a separator", "Ziel", "/home/anna", "B", {}, "/home/anna/"},
        AssignOptionCase{
            "B keeps a trailing backslash", "Ziel", "C:\\Daten\\", "B", {}, "C:\\Daten\\"},
        AssignOptionCase{"B leaves an empty value", "Ziel", "", "B", {}, ""},
        AssignOptionCase{"B adds the backslash a path is written with",
                         "Ziel",
                         "C:\\Daten",
                         "B",
                         {},
                         "C:\\Daten\\"},
        AssignOptionCase{"B adds a slash to a path mixing both",
                         "Ziel",
                         "C:\\Daten/neu",
                         "B",
                         {},
                         "C:\\Daten/neu/"},
        AssignOptionCase{"B adds a slash to a name", "Ziel", "Daten", "B", {}, "Daten/"},
        AssignOptionCase{
            "R removes one separator", "Ziel", "C:\\Daten\\\\", "R", {}, "C:\\Daten\\"},
        AssignOptionCase{"A appends", "Ziel", "cd", "A", "ab", "abcd"},
        AssignOptionCase{"A to a missing variable", "Neu", "cd", "A", {}, "cd"},
        AssignOptionCase{"A wins over D", "Ziel", "2", "AD", "3", "32"},
        AssignOptionCase{"A comes before C", "Ziel", "+1", "CA", "2", "3"},
        AssignOptionCase{"D adds", "Ziel", "2", "D", "3", "5"},
        AssignOptionCase{"D creates a missing variable", "Neu", "2", "D", {}, "2"},
        AssignOptionCase{"D leaves a text", "Ziel", "2", "D", "abc", "abc"},
        AssignOptionCase{"D calculates the value", "Ziel", "2*3", "D", "1", "7"},
        AssignOptionCase{"D skips P, T and C", "Ziel", "2", "DPTC", "3", "5"},
        AssignOptionCase{"D on a dotted name", "Summe.Netto", "2", "D", "3", "5"},
        AssignOptionCase{"D on a missing dotted name", "Summe.Brutto", "0.1+0.2", "D", {}, "0.3"},
        AssignOptionCase{"P and F give the extension", "Ziel", kPath, "FP", {}, "txt"},
        AssignOptionCase{"P gives the folder", "Ziel", kPath, "P", {}, "C:\\Daten\\"},
        AssignOptionCase{"F gives the file name", "Ziel", kPath, "F", {}, "brief.txt"},
        AssignOptionCase{"F and X", "Ziel", kPath, "XF", {}, "brief"},
        AssignOptionCase{"P without a folder", "Ziel", "brief.txt", "P", {}, ""},
        AssignOptionCase{"F after a drive", "Ziel", "A:brief.txt", "F", {}, "brief.txt"},
        AssignOptionCase{
            "P of a native path", "Ziel", "/home/anna/brief.txt", "P", {}, "/home/anna/"},
        AssignOptionCase{
            "X cuts the last extension", "Ziel", "archiv.tar.gz", "X", {}, "archiv.tar"},
        AssignOptionCase{"X without a dot", "Ziel", "ohne", "X", {}, "ohne"},
        AssignOptionCase{"O from the OEM code page",
                         "Ziel",
                         "\x84\x94\x81\xE1\xB3 ok",
                         "O",
                         {},
                         "\xE4\xF6\xFC\xDF? ok"},
        AssignOptionCase{"T trims blanks", "Ziel", " 7 ", "T", {}, "7"},
        AssignOptionCase{"C calculates", "Ziel", "2+3", "C", {}, "5"},
        AssignOptionCase{"C counts on", "Ziel", "[Ziel]+1", "C", "99", "100"},
        AssignOptionCase{"C below zero", "Ziel", "2-7", "C", "-4", "-5"},
        AssignOptionCase{"C with a fraction", "Ziel", "1/8", "C", "7", "0.125"},
        AssignOptionCase{"C on a $$ target drops one $", "Zahl$$", "2+3", "C", {}, "5"},
        AssignOptionCase{"C after T", "Ziel", " 3*3 ", "TC", {}, "9"},
        AssignOptionCase{"U applies before X", "Ziel", "a.b.c", "UX", {}, "A.B"}));

TEST_F(VariableTest, CalculatedValuesUseTheLocaleSeparator) {
  SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
  AssignCmd(AssignLine("Viertel", "1/4", "C"));
  EXPECT_EQ(Vars().GetVar("Viertel"), "0,25");
}

TEST_F(VariableTest, PairsAssignSeveralVariablesAndIgnoreTheRestOfTheLine) {
  clScriptLine line = AssignLine("z", "main", "U");
  line.SetOption("M",
                 "a=1\xB6"
                 "b=[x]\xB6"
                 "c\xB6\xB6 n = v");
  Vars().SetVar("x", "wert");
  AssignCmd(line);
  EXPECT_EQ(Vars().GetVar("a"), "1");
  EXPECT_EQ(Vars().GetVar("b"), "wert");
  EXPECT_EQ(Vars().GetVar("n"), " v");
  EXPECT_EQ(Vars().GetVar("c"), "");
  EXPECT_EQ(Vars().GetVar("z"), "");
  EXPECT_EQ(Vars().Vars().size(), 4u);  // x, a, b, n
}

TEST_F(VariableTest, PairsCountBlankNamesButNotPartsWithoutEquals) {
  EXPECT_EQ(AssignPairs("a=1\r\n=2\r\n\r\nohne\r\n[leer]=3", "\r\n"), 3);
  EXPECT_EQ(Vars().GetVar("a"), "1");
  EXPECT_EQ(Vars().Vars().size(), 1u);
  EXPECT_EQ(AssignPairs("", "\r\n"), 0);
  EXPECT_EQ(AssignPairs("k=a\xB6"
                        "b",
                        ""),
            1);  // no delimiter: one part
  EXPECT_EQ(Vars().GetVar("k"),
            "a\xB6"
            "b");
}

TEST_F(VariableTest, TheWriterReceivesTheValueAndTheMainParameterAsWritten) {
  struct Offer {
    std::string name, value, trimmedName, originalValue;
  };
  std::vector<Offer> offers;
  SysVars().SetSysVar = [&](const std::string& name, std::string& value, std::string& trimmedName,
                            std::string& originalValue) {
    offers.push_back({name, value, trimmedName, originalValue});
    return true;
  };
  Vars().SetVar("x", "3", true);
  AssignCmd(AssignLine("Stapel(s).Neu", "[x]"));
  AssignCmd(AssignLine("Stapel(s).Neu", "[x]*2", "C"));
  ASSERT_EQ(offers.size(), 2u);
  EXPECT_EQ(offers[0].name, "STAPEL(S).NEU");
  EXPECT_EQ(offers[0].value, "3");
  EXPECT_EQ(offers[0].trimmedName, "Stapel(s).Neu");
  EXPECT_EQ(offers[0].originalValue, "[x]");
  EXPECT_EQ(offers[1].value, "6");
  EXPECT_EQ(offers[1].originalValue, "[x]*2");
  EXPECT_EQ(Vars().Vars().size(), 1u);  // the writer took both
}

// Script code run while the value is expanded may rewrite the running line: the
// writer then gets the value as the line now holds it, never the text it held
// before (which is gone).
TEST_F(VariableTest, TheWriterGetsTheValueAsTheLineHoldsItWhenTheExpansionRewroteTheLine) {
  const std::string rewritten(200, 'w');
  for (const std::string options : {"", "C", "TC"}) {
    std::vector<std::string> originals;
    SysVars().SetSysVar = [&](const std::string&, std::string&, std::string&,
                              std::string& originalValue) {
      originals.push_back(originalValue);
      return true;
    };
    clScriptLine line = AssignLine("Stapel(s).Neu", "[x]+1", options);
    // The text given views the option's own: it is read before the option is
    // rewritten.
    SetSubstitution([&](const std::string& text, bool, bool) {
      std::string value = text == "[x]+1" ? "2" : "0";
      line.SetOption(" ", rewritten);
      return value;
    });
    AssignCmd(line);
    ASSERT_EQ(originals.size(), 1u) << options;
    EXPECT_EQ(originals[0], rewritten) << options;
  }
}

TEST_F(VariableTest, OptionsCountOnALineWithoutAValue) {
  Vars().SetVar("Ziel", "ab");
  clScriptLine line;
  line.SetOption("=", "Ziel");
  line.SetOption("A");
  AssignCmd(line);
  EXPECT_EQ(Vars().GetVar("Ziel"), "ab");
}

// A line keeps what it worked out from its options only until they change: each
// edit between two runs of the same line is read as the line then stands.
TEST_F(VariableTest, ALineEditedBetweenRunsIsReadAsItThenStands) {
  clScriptLine line = AssignLine("Ziel", "aB");
  struct Step {
    const char* what;
    std::string option;
    std::string value;
    std::string variable;
    std::string expected;
  };
  const Step steps[] = {
      {"as written", "", "", "Ziel", "aB"},
      {"U added", "U", "", "Ziel", "AB"},
      {"another target", "=", "Anders", "Anders", "AB"},
      {"another value", " ", "2*3", "Anders", "2*3"},
      {"C added", "C", "", "Anders", "6"},
      {"A added to C", "A", "", "Anders", "186"},  // "6" + "2*3" calculated
  };
  for (const Step& step : steps) {
    if (!step.option.empty()) line.SetOption(step.option, step.value);
    AssignCmd(line);
    EXPECT_EQ(Vars().GetVar(step.variable), step.expected) << step.what;
    if (step.option != "A") {
      AssignCmd(line);  // the second run reads the line as the first did
      EXPECT_EQ(Vars().GetVar(step.variable), step.expected) << step.what << ", again";
    }
  }
}

TEST_F(VariableTest, TheTargetNameIsExpanded) {
  Vars().SetVar("welche", "Ziel");
  AssignCmd(AssignLine("[welche]_1", "a"));
  EXPECT_EQ(Vars().GetVar("Ziel_1"), "a");
}

// A calculating or appending line keeps its target's key from run to run: it
// stores where the target's name reads on each run, after the name changes, the
// table is emptied, or the name comes in another case or with blanks.
TEST_F(VariableTest, ACalculationOrAnAppendGoesWhereItsTargetNameReadsOnEveryRun) {
  SysVars().LeavesName = [](std::string_view name) { return name.find('.') == name.npos; };
  struct Step {
    const char* what;
    bool emptied;  // the table emptied before the run
    const char* target;
    const char* n;
    const char* stored;      // the name the variable bears afterwards
    const char* calculated;  // its value after "[n]+1" with C
    const char* appended;    // its value after "x" with A
  };
  const Step steps[] = {
      {"a new row", false, "a", "1", "a", "2", "x"},
      {"the same row", false, "a", "2", "a", "3", "xx"},
      {"another target", false, "B", "5", "B", "6", "x"},
      {"back again", false, "a", "9", "a", "10", "xxx"},
      {"the table emptied", true, "a", "4", "a", "5", "x"},
      {"another case", false, "A", "7", "A", "8", "xx"},
      {"blanks around", false, " a ", "0", "a", "1", "xxx"},
      {"a dotted name", false, "Liste.a", "2", "Liste.a", "3", "x"},
      {"a fraction", false, "a", "0.5", "a", "1.5", "xxxx"},
  };
  const struct {
    clScriptLine line;
    const char* Step::*expected;
  } kinds[] = {
      {AssignLine("[welche]", "[n]+1", "C"), &Step::calculated},
      {AssignLine("[welche]", "x", "A"), &Step::appended},
  };
  for (const auto& kind : kinds) {
    Vars().InitVars();
    for (const Step& step : steps) {
      if (step.emptied) Vars().InitVars();
      Vars().SetVar("welche", step.target);
      Vars().SetVar("n", step.n);
      const std::string untouched = Vars().GetVar("B");
      AssignCmd(kind.line);
      const SimpleVar* stored = Vars().FindSimpleVar(VarKey(step.stored));
      ASSERT_NE(stored, nullptr) << step.what;
      EXPECT_EQ(stored->Name, step.stored) << step.what;
      EXPECT_EQ(stored->Value, step.*kind.expected) << step.what;
      if (std::string_view(step.stored) != "B") {
        EXPECT_EQ(Vars().GetVar("B"), untouched) << step.what;
      }
    }
  }
}

TEST_F(VariableTest, TheCommandTableRunsTheAssignment) {
  RegisterVariables();
  clScriptLine line = AssignLine("Ziel", "ja");
  ASSERT_TRUE(Dispatch().commands[kAssignCommand]);
  EXPECT_EQ(Dispatch().commands[kAssignCommand](line), 0);
  EXPECT_EQ(Vars().GetVar("Ziel"), "ja");
}

TEST_F(VariableTest, BlankTargetsStoreNothing) {
  AssignCmd(AssignLine("", "a"));
  AssignCmd(AssignLine("   ", "a", "D"));
  EXPECT_TRUE(Vars().Vars().empty());
}

TEST_F(VariableTest, AFailingStepAbandonsTheCommandAndStoresNothing) {
  Vars().SetVar("gross", "1E308");
  Vars().SetVar("punkt.gross", "1E308");
  for (const char* target : {"gross", "punkt.gross"}) {
    try {
      AssignCmd(AssignLine(target, "1E308", "D"));
      ADD_FAILURE() << target << ": no fault";
    } catch (const ScriptFault& fault) {
      EXPECT_EQ(fault.Number(), err::kOverflow);
    }
    EXPECT_EQ(Vars().GetVar(target), "1E308");
  }
}

TEST_F(VariableTest, The32768thVariableReachesTheCallerAsAFault) {
  while (Vars().Vars().size() < static_cast<size_t>(kMaxSimpleVars)) {
    Vars().SetVar("v" + std::to_string(Vars().Vars().size()), "1");
  }
  try {
    AssignCmd(AssignLine("Neu", "1"));
    ADD_FAILURE() << "no fault";
  } catch (const ScriptFault& fault) {
    EXPECT_EQ(fault.Number(), err::kOverflow);
  }
  EXPECT_EQ(Vars().GetVar("Neu"), "");
  EXPECT_EQ(Vars().Vars().size(), static_cast<size_t>(kMaxSimpleVars));
}

TEST_F(VariableTest, LargeValuesAndNulBytesAreStoredUnchanged) {
  std::string large(10 * 1024 * 1024, 'x');
  large[3] = '\0';
  const std::string nul("a\0b", 3);
  AssignCmd(AssignLine("gross", large));
  AssignCmd(AssignLine("nul", nul, "T"));
  EXPECT_EQ(Vars().GetVar("gross"), large);
  EXPECT_EQ(Vars().GetVar("nul"), nul);
}

TEST(StripBracketsTest, RemovesALeadingBracketAndThenATrailingOne) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[name]", "name"}, {"[name", "name"}, {"name]", "name]"}, {"[", ""}, {"", ""}};
  for (const auto& [text, expected] : cases) {
    std::string stripped = text;
    StripBrackets(stripped);
    EXPECT_EQ(stripped, expected) << text;
  }
}

}  // namespace
}  // namespace qz
