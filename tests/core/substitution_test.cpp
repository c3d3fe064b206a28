#include "core/substitution/substitution.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cstdlib>
#include <stdexcept>

#include "core/errors/last_error.h"
#include "core/run/dispatch.h"
#include "core/run/run_preparation.h"
#include "core/state/sys_state.h"
#include "core/substitution/prepared_text.h"
#include "core/substitution/reference_parts.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/fault.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "services/extension_service.h"
#include "services/sysvar_service.h"
#include "support/fake_view.h"
#include "support/function_stand_in.h"

namespace qz {
namespace {

struct SubstitutionCase {
  const char* text;
  const char* expected;
};

class SubstitutionTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany)); }
  void TearDown() override { SetDefaultLocale(previous_); }

  void Set(const std::string& name, const std::string& value) {
    CurrentScript().Variables->SetVar(name, value, true);
  }
  // Each text as SubstVars expands it, and as the option of a script line read
  // with substitution: prepared by the first read, expanded from that form by
  // the second.
  void ExpectExpansions(std::initializer_list<SubstitutionCase> cases) {
    for (const SubstitutionCase& c : cases) {
      SCOPED_TRACE(c.text);
      EXPECT_EQ(SubstVars(c.text), c.expected);
      clScriptLine line;
      line.SetOption("W", c.text);
      EXPECT_EQ(line.GetOption("W", true), c.expected) << "first read of an option";
      EXPECT_EQ(line.GetOption("W", true), c.expected) << "prepared option";
    }
  }
  // Registers a category whose reader answers with `answer(query)`.
  void Register(const std::string& category, CategoryReader reader) {
    Dispatch().categories[category] = std::move(reader);
  }

  Runtime rt_;
  ScopedRuntime use_{rt_};
  QLocale previous_;
};

TEST_F(SubstitutionTest, Escapes) {
  ExpectExpansions({
      {"a^Mb", "a\r\nb"},
      {"a^mb", "a^mb"},  // case-sensitive
      {"x\xB6y", "x\r\ny"},
      {"^T^E^", "\t\x1B^"},
      {"^^M", "^\r\n"},
  });
  EXPECT_EQ(SubstVars("x\xB6y", false, false), "x\xB6y");
  EXPECT_EQ(SubstVars(""), "");
}

TEST_F(SubstitutionTest, ATextWithoutReferencesComesBackWithoutCopying) {
  std::string text(1000, 'a');
  text += "] no reference";
  const char* buffer = text.data();
  const std::string result = SubstVars(std::move(text));
  EXPECT_EQ(result.data(), buffer);
}

TEST_F(SubstitutionTest, ScanExpandsTheInnermostReferenceFirst) {
  Set("B", "1");
  Set("A1", "eins");
  Set("v", "Wert");
  Set("leer", "");
  Set("x", "[x]");
  ExpectExpansions({
      {"[v]", "Wert"},
      {"a [v] b [V]", "a Wert b Wert"},
      {"[A[B]]", "eins"},
      {"[nirgends]", ""},
      {"[leer]x", "x"},
      {"[", "["},
      {"]", "]"},
      {"[[v]", "[Wert"},
      {"a]b[v]", "a]b[v]"},  // a "]" without "[" ends the expansion
      {"[v] ] [v]", "Wert ] [v]"},
      {"[x] [v]", "[x] [v]"},  // the value reproduces its reference: the end
      {"[>>ab]", ">>AB"},
      {"[v]^M", "Wert\r\n"},
  });
}

TEST_F(SubstitutionTest, ValuesAreScannedAgainUnlessFinal) {
  Set("x", "[y]");
  Set("y", "Y");
  Set("A[y]", "[y]");
  Set("q", "[q]]");
  ExpectExpansions({
      {"[x]", "Y"},
      {"[x$]", "[y]"},
      {"[x $]", "[y]"},  // the "$" before the "]"
      {"[Qz.x$]", "[y]"},
      {"[A[x$]]", "[y]"},  // a reference that encloses a final value is final too
      {"[x$]]", "[y]]"},   // the "[" of a final value opens nothing
  });
  Preparation().gNoRescan = true;
  EXPECT_EQ(SubstVars("[x]"), "[y]");
}

// A prepared option takes its references as written only while the scan would
// reach them so; values that bring brackets, final values, nested references and
// stray brackets put the scan back in charge. Every text reads the same as
// SubstVars gives it, however often it is read.
TEST_F(SubstitutionTest, PreparedOptionsExpandAsTheScanDoes) {
  Set("v", "Wert");
  Set("B", "1");
  Set("A1", "eins");
  Set("auf", "[");
  Set("zu", "]");
  Set("x", "[y]");
  Set("y", "Y");
  Set("halb", "a]b");
  Set("offen", "[v");
  Set("selbst", "[selbst]");
  Set("n", "3,5");
  // Variables kept as whole numbers beside their digits.
  CurrentScript().Variables->SetNumber("w", 12);
  CurrentScript().Variables->SetNumber("m", -7);
  CurrentScript().Variables->SetNumber("A12", 0);
  const char* const texts[] = {
      "[w] [m] [v]",
      "[w$][m] [A[w]] [v]",
      "[auf][w]] [w]]x[m]",
      "[[w]] [m\xA7"
      "0.0] [v]",
      "[v] und [v]",
      "[A[B]] [v]",
      "[auf]v] [v]",
      "[zu] [v]",
      "[x] [x$] [v]",
      "[x$]] [v]",
      "[[x$]] [v]",
      "[halb] [v] [v]",
      "[offen][zu] [v]",
      "[offen]] [v]",
      "a]b[v] [v]",
      "[v]]x[v]",
      "[v] [$] [v]",
      "[selbst] [v]",
      "[v][selbst]",
      "[n\xA7"
      "0.00] [v]",
      "[ v ] [V] [v$]",
      "[auf][auf]v]] [v]",
      "[] [v] [",
      "^M[v]\xB6[v]^T",
      "[A[x$]] [v]",
      "[v[v]] [v]",
      "[x] [halb$] [v]",
      "[Qz.v] [Qz.v$] [>>v] [%v%]",
      // References of plain variables and nothing else around them.
      "x.[v].[w]",
      "[w][m][v]",
      "VAR(a).[w]",
      "[v]-[halb]",
      "[offen]-[w]",
      "[w]-[zu]",
      "[auf]-[w]",
      "[v]-[nirgends]-[m$]",
      // A text that is one reference and nothing else.
      "[v]",
      "[x]",
      "[x$]",
      "[halb]",
      "[halb$]",
      "[zu]",
      "[auf]",
      "[offen]",
      "[selbst]",
      "[nirgends]",
      "[n\xA7"
      "0.00]",
      "[ v ]",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const std::string scanned = SubstVars(text);
    clScriptLine line;
    line.SetOption("W", text);
    EXPECT_EQ(line.GetOption("W", true), scanned);
    EXPECT_EQ(line.GetOption("W", true), scanned);
  }
  Preparation().gNoRescan = true;
  for (const char* text : {"[x] [v]", "[x]", "[halb]", "[w]-[v]"}) {
    SCOPED_TRACE(text);
    clScriptLine line;
    line.SetOption("W", text);
    EXPECT_EQ(line.GetOption("W", true), SubstVars(text));
  }
  Preparation().gNoRescan = false;
  // A stop under way leaves the references after the first as they stand.
  qz::Run().gStop = true;
  for (const char* text : {"[w]-[v]", "a[v]b[w]c"}) {
    SCOPED_TRACE(text);
    clScriptLine line;
    line.SetOption("W", text);
    EXPECT_EQ(line.GetOption("W", true), SubstVars(text));
  }
  EXPECT_EQ(SubstVars("[w]-[v]"), "12-[v]");
  qz::Run().gStop = false;
}

// A function call whose argument text holds references ("[Qz.FUNKTION.F [i]]"):
// the prepared option calls the same functions with the same argument texts and
// gives the same text as the scan, whatever the values bring (brackets, a "\xA7",
// a final mark, nothing), whatever stands around the call, and whatever the
// function answers (its arguments, nothing, a reference, its own reference).
TEST_F(SubstitutionTest, PreparedFunctionCallsCallWhatTheScanCalls) {
  std::string calls;
  test::StandInFunctions([&calls](const std::string& reference, const std::string& args,
                                          FunctionCallSite*) {
    calls += reference + "(" + args + ");";
    const std::string name = UpperAnsi(reference);
    if (name == "FUNKTION.ECHO" || name == "FUNKTION.ECHO$") return "<" + args + ">";
    if (name == "FUNKTION.ROH") return args;
    if (name == "FUNKTION.ZEIGT") return std::string("[v]");
    if (name == "FUNKTION.SELBST") return std::string("[funktion.selbst]");
    if (name == "FUNKTION.KLAMMER") return "[v]]" + args + "]";
    if (name == "FUNKTION.FEHLER") throw std::runtime_error("Fehler");
    if (name == "FUNKTION.HALT") {
      qz::Run().gStop = true;
      return std::string("[v]");
    }
    return std::string();
  });
  Register("VOLL", [](CategoryQuery& query) { return query.property + "/" + query.args; });
  Set("i", "5");
  Set("v", "Wert");
  Set("auf", "[");
  Set("zu", "]");
  Set("halb", "a]b");
  Set("offen", "[v");
  Set("mark", "x\xA7y");
  Set("dollar", "5$");
  Set("leer", "");
  Set("zeigt", "[v]");
  Set("blank", "a b; c");
  Set("name", "Echo");
  Set("n", "3,5");
  Set("funktion.leer", "Variable");
  Set("funktion.verweis", "[v]");
  const char* const texts[] = {
      "[Qz.FUNKTION.Echo [i]]",
      "[Qz.Funktion.echo [i]]",
      "[Funktion.Echo [i]]",
      "[Qz.FUNKTION.Echo [auf]]",
      "[Qz.FUNKTION.Echo [zu]]",
      "[Qz.FUNKTION.Echo [halb]]",
      "[Qz.FUNKTION.Echo [offen]]",
      "[Qz.FUNKTION.Echo [mark]]",
      "[Qz.FUNKTION.Echo [dollar]]",
      "[Qz.FUNKTION.Echo [leer]]",
      "[Qz.FUNKTION.Echo [zeigt]]",
      "[Qz.FUNKTION.Echo [zeigt$]]",
      "[Qz.FUNKTION.Echo$ [zeigt]]",
      "[Qz.FUNKTION.Roh [zeigt]]",
      "[Qz.FUNKTION.Roh [auf]v]",
      "[Qz.FUNKTION.Roh [auf]]]",
      "[Qz.FUNKTION.Echo [blank]]",
      "[Qz.FUNKTION.Echo [i];[v];[blank]]",
      "[Qz.FUNKTION.Echo a [i] b [v] c ]",
      "[Qz.FUNKTION.Echo [i]$]",
      "[Qz.FUNKTION.Zeigt [i]$]",
      "[Qz.FUNKTION.Zeigt [dollar]]",
      "[Qz.FUNKTION.Echo [i]] und [v]",
      "vorher [Qz.FUNKTION.Echo [i]] [Qz.FUNKTION.Echo [v]]",
      "[v] [Qz.FUNKTION.Echo [i]]",
      "[Qz.FUNKTION.Echo [i]]]",
      "[Qz.FUNKTION.Echo [Qz.FUNKTION.Echo [i]]]",
      "[Qz.FUNKTION.Echo [$] [i]]",
      "[Qz.FUNKTION.Echo [i] [ [v]]",
      "[Qz.FUNKTION.Echo x[ [i]]",
      "[Qz.FUNKTION.Echo(2) [i]]",
      "[Qz.FUNKTION.Echo \xA7 [i]]",
      "[Qz.FUNKTION.Echo [n\xA7"
      "0.00]]",
      "[Qz.FUNKTION.[name] [i]]",
      "[.Echo [i]]",
      "[Qz.FUNKTION.Leer [i]]",
      "[Qz.FUNKTION.Zeigt [i]]",
      "[Qz.FUNKTION.Selbst [i]]",
      "[Qz.FUNKTION.Selbst [i]] [v]",
      "[Qz.Voll.x [i]]",
      "[Qz.Voll.x [halb]]",
      "[Qz.FUNKTION.Echo [i]]^M[v]",
      "[Qz.FUNKTION.Klammer [i]]",
      "[Qz.FUNKTION.Klammer [i]$]",
      "[Qz.FUNKTION.Fehler [i]]",
      "[Qz.FUNKTION.Halt [i]]",
      "[Qz.FUNKTION.Echo [i][v]]",
      "[Qz.FUNKTION.Echo [i] [leer]]",
      "[Qz.FUNKTION.Echo  [i] ]",
      "[Qz.FUNKTION.Verweis [i]]",
      "[Qz.FUNKTION.Verweis [i]$]",
      "[Qz.FUNKTION.Zeigt [i$]]",
      "[Qz.FUNKTION.Klammer [i$]]",
  };
  // stopping: the run is stopping when the expansion begins.
  const auto expect = [&](const char* text, bool stopping = false) {
    SCOPED_TRACE(text);
    calls.clear();
    qz::Run().gStop = stopping;
    const std::string scanned = SubstVars(text);
    const std::string scannedCalls = calls;
    clScriptLine line;
    line.SetOption("W", text);
    for (const char* read : {"first read", "prepared"}) {
      calls.clear();
      qz::Run().gStop = stopping;
      EXPECT_EQ(line.GetOption("W", true), scanned) << read;
      EXPECT_EQ(calls, scannedCalls) << read;
    }
    qz::Run().gStop = false;
  };
  // The calls the table is about are read from their prepared names, every call
  // of a text; a text that is one call and nothing else is known as such.
  for (const auto& [text, count] : std::initializer_list<std::pair<const char*, size_t>>{
           {"[Qz.FUNKTION.Echo [i]]", 1},
           {"[Qz.FUNKTION.Echo a [i] b [v] c ]", 1},
           {"vorher [Qz.FUNKTION.Echo [i]] [Qz.FUNKTION.Echo [v]]", 2}}) {
    const auto prepared = std::static_pointer_cast<const PreparedSubstitution>(PrepareText(text));
    ASSERT_EQ(prepared->enclosings.size(), count) << text;
    for (const PreparedEnclosing& call : prepared->enclosings) EXPECT_TRUE(call.reader) << text;
    EXPECT_TRUE(prepared->allPrepared) << text;
    EXPECT_EQ(prepared->wholeCall, text[0] == '[') << text;
  }
  for (const char* text : texts) expect(text);
  // A run that is stopping calls nothing.
  for (const char* text : {"[Qz.FUNKTION.Echo [i]]", "[Qz.FUNKTION.Echo a [i] b [v] c ]"}) {
    expect(text, true);
  }
  CurrentScript().VarPrefix = true;
  for (const char* text : texts) expect(text);
  CurrentScript().VarPrefix = false;
  Preparation().gNoRescan = true;
  for (const char* text : texts) expect(text);
}

// What a prepared option decided in advance is asked again when it may have
// changed: the keyword registration, the default object, the variable prefix,
// a category registered later, and the option itself.
TEST_F(SubstitutionTest, PreparedOptionsFollowWhatChangesBetweenReads) {
  Set("Pi", "Variable");
  Set("neu.x", "Variable neu.x");
  clScriptLine line;
  line.SetOption("W", "[Pi]|[Neu.x]|[.TITEL]");
  EXPECT_EQ(line.GetOption("W", true), "Variable|Variable neu.x|");

  SetKeywords(
      [](Reference& ref, std::string& value) {
        if (ref.name != "PI") return Answer::kPass;
        value = "Schl\xFCsselwort";
        return Answer::kValue;
      },
      [](std::string_view name) { return name == "PI"; });
  Register("NEU", [](CategoryQuery& query) { return "Kategorie " + query.property; });
  SysState().DefaultObjects = "Obj";
  Register("OBJ", [](CategoryQuery& query) { return "Objekt " + query.property; });
  EXPECT_EQ(line.GetOption("W", true), "Schl\xFCsselwort|Kategorie X|Objekt TITEL");

  CurrentScript().VarPrefix = true;  // an undotted name is a user variable
  EXPECT_EQ(line.GetOption("W", true), "Variable|Kategorie X|Objekt TITEL");
  CurrentScript().VarPrefix = false;

  SetKeywords(nullptr, nullptr);
  SysState().DefaultObjects.clear();
  EXPECT_EQ(line.GetOption("W", true), "Variable|Kategorie X|");

  line.SetOption("W", "[neu.x]!");
  EXPECT_EQ(line.GetOption("W", true), "Kategorie X!");
  line.Serialized("22\t0\t\tW[Pi]?");
  EXPECT_EQ(line.GetOption("W", true), "Variable?");
}

// A caller that keeps what the keywords said of a name (an append in a loop)
// has them asked again once they are registered anew.
TEST_F(SubstitutionTest, AKeptKeywordAnswerIsAskedAgainAfterANewRegistration) {
  Set("t", "Text");
  const VarKey key("t");
  VarSlot slot;
  KeywordMemo memo;
  const auto reads = [&] { return VariableAsReferenceReads("t", key, slot, memo) != nullptr; };
  EXPECT_TRUE(reads());
  SetKeywords([](Reference&, std::string&) { return Answer::kPass; },
              [](std::string_view name) { return name == "T"; });
  EXPECT_FALSE(reads());
  EXPECT_FALSE(reads());
  SetKeywords(nullptr, nullptr);
  EXPECT_TRUE(reads());
  CurrentScript().VarPrefix = true;  // the prefix leaves even a keyword to the script
  SetKeywords([](Reference&, std::string&) { return Answer::kPass; },
              [](std::string_view name) { return name == "T"; });
  EXPECT_TRUE(reads());
  CurrentScript().VarPrefix = false;
  EXPECT_FALSE(reads());
  SetKeywords(nullptr, nullptr);
}

// A reader may change the very option being expanded: the expansion goes on
// with the text it began with, and the next read takes the new one.
TEST_F(SubstitutionTest, AnOptionChangedWhileItExpandsReadsTheNewTextNextTime) {
  clScriptLine line;
  line.SetOption("W", "[Umbau.x] [v]");
  Set("v", "1");
  Register("UMBAU", [&line](CategoryQuery&) {
    line.SetOption("W", "neu [v]");
    return std::string("alt");
  });
  EXPECT_EQ(line.GetOption("W", true), "alt 1");
  EXPECT_EQ(line.GetOption("W", true), "neu 1");
}

TEST_F(SubstitutionTest, EndMarkRemovesItselfAndLeavesTheRest) {
  Set("x", "1");
  EXPECT_EQ(SubstVars("ab [$] [x]"), "ab  [x]");
  EXPECT_EQ(SubstVars("[x][$][x]"), "1[x]");
}

TEST_F(SubstitutionTest, VariablePrefixSendsUndottedNamesToTheVariables) {
  Register("DATEI",
           [](CategoryQuery& query) { return "Datei:" + query.property + ":" + query.args; });
  Set("Datei", "Variable");
  Set("x", "1");
  Set("y", "[x]");
  EXPECT_EQ(SubstVars("[Datei.NAME a]"), "Datei:NAME:a");
  CurrentScript().VarPrefix = true;
  ExpectExpansions({
      {"[Datei]", "Variable"},
      {"[Datei.NAME a]", "Datei:NAME:a"},
      {"[Qz.DATEI.NAME a]", "Datei:NAME:a"},
      {"a[$]b[x]", "ab1"},       // "$" is a variable name here
      {"a[Qz.$]b[x]", "ab[x]"},  // and the end mark with the prefix
      {"[y$]", ""},              // the variable "y$", "$" included
  });
}

TEST_F(SubstitutionTest, ReferencesAreTakenApart) {
  struct PartsCase {
    const char* content;
    const char* name;
    const char* args;
    const char* format;
    bool hasFormat;
  };
  const PartsCase cases[] = {
      {"x a\xA7"
       "b",
       "X", "a", "b", true},
      {"x$ a\xA7"
       "b",
       "X",
       "a\xA7"
       "b",
       "", false},
      {"Qz.Datei.L\xC4NGE c:\\a (1).txt", "DATEI.L\xC4NGE", "c:\\a (1).txt", "", false},
      {"Anzeige.Element(OK Wert)", "ANZEIGE.ELEMENT", "OK Wert", "", false},
      {"Fenster(x).Titel abc", "FENSTER(X).TITEL", "abc", "", false},
      {"Preis\xA7"
       "0.00",
       "PREIS", "", "0.00", true},
      {"Name\xA7\xA7>", "NAME", "", "\xA7>", true},
      {"x\xA7", "X", "", "", true},
  };
  for (const PartsCase& c : cases) {
    SCOPED_TRACE(c.content);
    const Reference ref = TakeReferenceApart(c.content, false);
    EXPECT_EQ(ref.name, c.name);
    EXPECT_EQ(ref.args, c.args);
    EXPECT_EQ(ref.format, c.format);
    EXPECT_EQ(ref.hasFormat, c.hasFormat);
  }
  const Reference dotted = TakeReferenceApart("Stapel(s1).Anzahl x", false);
  EXPECT_TRUE(dotted.dotted);
  EXPECT_EQ(dotted.category, "STAPEL");
  EXPECT_EQ(dotted.index, "S1");
  EXPECT_EQ(dotted.property, "ANZAHL");
  EXPECT_EQ(dotted.upperArgs, "X");
}

// A name met again with other arguments keeps its parts, whichever names came
// between, and the variable-prefix switch and query mode of each reference count.
TEST_F(SubstitutionTest, ReferencesMetAgainKeepTheirParts) {
  for (int round = 0; round < 3; ++round) {
    for (int n = 0; n < 20; ++n) {
      const std::string number = std::to_string(n);
      SCOPED_TRACE(number);
      const Reference length =
          TakeReferenceApart("Qz.Datei.Laenge a" + number, n % 2 == 0, "", false);
      EXPECT_EQ(length.name, "DATEI.LAENGE");
      EXPECT_EQ(length.reference, "Datei.Laenge");
      EXPECT_EQ(length.category, "DATEI");
      EXPECT_EQ(length.property, "LAENGE");
      EXPECT_EQ(length.args, "a" + number);
      EXPECT_EQ(length.upperArgs, "A" + number);
      EXPECT_TRUE(length.prefixed);
      EXPECT_EQ(length.query, n % 2 == 0);
      const Reference function =
          TakeReferenceApart("Qz.Funktion.F" + number + " x; y", false, "", false);
      EXPECT_EQ(function.name, "FUNKTION.F" + number);
      EXPECT_EQ(function.property, "F" + number);
      EXPECT_EQ(function.args, "x; y");
      const Reference plain = TakeReferenceApart("Zahl " + number, false, "", round == 1);
      EXPECT_EQ(plain.variableOnly, round == 1);
      EXPECT_FALSE(plain.dotted);
      EXPECT_EQ(plain.args, number);
    }
  }
  const Reference noArguments = TakeReferenceApart("Qz.Datei.Laenge ", false, "", false);
  EXPECT_EQ(noArguments.name, "DATEI.LAENGE");
  EXPECT_TRUE(noArguments.args.empty());
  EXPECT_TRUE(noArguments.upperArgs.empty());
}

// A name with an index before its last "." keeps its parts when met again with
// other arguments; parentheses after the last ".", around a blank or left open
// still hold the argument text, however often the name is met.
TEST_F(SubstitutionTest, NamesWithParenthesesMetAgainKeepTheirParts) {
  struct ParenCase {
    std::string content;
    std::string name;
    const char* index;
    std::string args;
  };
  for (int round = 0; round < 3; ++round) {
    const std::string n = std::to_string(round);
    SCOPED_TRACE(n);
    const ParenCase cases[] = {
        {"Stapel(s1).Wert " + n, "STAPEL(S1).WERT", "S1", n},
        {"Qz.Stapel(s1).Wert(2) " + n, "STAPEL(S1).WERT " + n, "S1", "2"},
        {"Funktion.Teile(a;" + n + ") x", "FUNKTION.TEILE X", "", "a;" + n},
        {"Element(OK " + n + ") x", "ELEMENT X", "", "OK " + n},
        {"Fenster(x.Titel " + n, "FENSTER(X.TITEL " + n, "", ""},
    };
    for (const ParenCase& c : cases) {
      SCOPED_TRACE(c.content);
      const Reference ref = TakeReferenceApart(c.content, false, "", false);
      EXPECT_EQ(ref.name, c.name);
      EXPECT_EQ(ref.index, c.index);
      EXPECT_EQ(ref.args, c.args);
    }
  }
}

TEST_F(SubstitutionTest, FormatsFollowTheLocale) {
  Set("Name", "3,5");
  Set("Text", "abc");
  ExpectExpansions({
      {"[Name\xA7"
       "0.00]",
       "3,50"},
      {"[Text\xA7\xA7>]", "ABC"},
      {"[Name\xA7]", "3,5"},
      {"[Text\xA7"
       "0.00]",
       "0,00"},  // a text that is no number reads as 0
  });
  SetDefaultLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(SubstVars("[Name\xA7"
                      "0.00]"),
            "3.50");
}

TEST_F(SubstitutionTest, DefaultObjectGoesInFrontOfALeadingDot) {
  Register("OBJ2", [](CategoryQuery& query) { return "Obj2:" + query.property; });
  EXPECT_EQ(SubstVars("[.TITEL]"), "");  // no default object: the current window, which has none
  SysState().DefaultObjects = "Obj1\r\nObj2";
  EXPECT_EQ(SubstVars("[.TITEL]"), "Obj2:TITEL");
}

TEST_F(SubstitutionTest, EnvironmentVariables) {
  ::setenv("QZ_SUBST_TEST",
           "Gr\xC3\xB6\xC3\x9F"
           "e",
           1);  // UTF-8 outside
  ExpectExpansions({
      {"[%QZ_SUBST_TEST%]",
       "Gr\xF6\xDF"
       "e"},
      {"[%qz_subst_test%]",
       "Gr\xF6\xDF"
       "e"},  // another case when the exact one is missing
      {"[%QZ_SUBST_MISSING%]", ""},
  });
  ::unsetenv("QZ_SUBST_TEST");
}

TEST_F(SubstitutionTest, CategoriesAndTheLastResort) {
  Register("LEER", [](CategoryQuery&) { return std::string(); });
  Register("KAPUTT", [](CategoryQuery&) -> std::string { RaiseError(err::kIllegalCall); });
  Register("VOLL", [](CategoryQuery& query) { return query.index + "/" + query.property; });
  Extensions().PluginDoSubst = [](const std::string& name, const std::string& args, bool) {
    return name == "PLUG.X" ? "Plug-in " + args : std::string();
  };
  Extensions().ExtensionDoSubst = [](const std::string& category, const std::string&,
                                     const std::string&, const std::string&, bool) {
    return category == "EXT" ? std::string("Erweiterung") : std::string();
  };
  Set("leer.x", "Variable");
  Set("kaputt.x", "auch");
  Set("nirgends.x", "unbekannt");
  ExpectExpansions({
      {"[Qz.VOLL(i).P]", "I/P"},
      {"[leer.x]", "Variable"},  // an empty category value ends as a user variable
      {"[kaputt.x]", "auch"},    // so does a failing reader
      {"[nirgends.x]", "unbekannt"},
      {"[Plug.x a]", "Plug-in a"},
      {"[Ext.y]", "Erweiterung"},
  });
  EXPECT_EQ(SubstVars("[Ext.y]", true), "");  // no extensions in query mode
}

TEST_F(SubstitutionTest, QueryModeHoldsForTheWholeExpansion) {
  std::vector<bool> seen;
  Register("MODUS", [&](CategoryQuery& query) {
    seen.push_back(qz::Run().gQueryMode);
    if (query.property == "INNEN") SubstVars("[x]", false);
    return std::string("m");
  });
  SubstVars("[Modus.innen][Modus.danach]", true);
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));  // a nested expansion gives it back
  EXPECT_FALSE(qz::Run().gQueryMode);
}

TEST_F(SubstitutionTest, StopEndsTheExpansion) {
  Register("HALT", [](CategoryQuery&) {
    qz::Run().gStop = true;
    return std::string("h");
  });
  Set("x", "1");
  EXPECT_EQ(SubstVars("[x][Halt.a][x]"), "1h[x]");
}

TEST_F(SubstitutionTest, CyclicValuesEndWithTheTextAsItStands) {
  Set("x", "[y]");
  Set("y", "[x]");
  const std::string cycle = SubstVars("a[x]b");
  EXPECT_TRUE(cycle == "a[x]b" || cycle == "a[y]b") << cycle;

  Set("z", "[z][z]");  // grows with every round
  const std::string growing = SubstVars("[z]");
  EXPECT_TRUE(growing.starts_with("[z]"));
  EXPECT_LE(growing.size(), 3 * (kMaxRescans + 2));
}

TEST_F(SubstitutionTest, NestedExpansionsStopAtTheDepthLimit) {
  int depth = 0;
  int deepest = 0;
  Register("TIEFER", [&](CategoryQuery&) {
    ++depth;
    deepest = std::max(deepest, depth);
    std::string inner = SubstVars("[Qz.TIEFER.x]");
    --depth;
    return "(" + inner + ")";
  });
  Set("x", "1");
  // The reader's value holds the reference again and would be expanded anew at
  // every level: reaching the limit ends every expansion under way.
  const std::string result = SubstVars("[Qz.TIEFER.x] [x]");
  EXPECT_EQ(deepest, kMaxSubstDepth);
  EXPECT_EQ(result, std::string(kMaxSubstDepth, '(') + "[Qz.TIEFER.x]" +
                        std::string(kMaxSubstDepth, ')') + " [x]");
  EXPECT_EQ(SubstVars("[x]"), "1");  // the next expansion starts afresh
}

TEST_F(SubstitutionTest, NamedWindowIsSelectedForTheReferenceOnly) {
  const auto haupt = testing::LoadFakeView("Haupt");
  const auto zweit = testing::LoadFakeView("Zweit");
  Views().gCurrentView = haupt;
  std::vector<std::string> current;
  Register("BEOBACHTER", [&](CategoryQuery&) {
    current.push_back(Views().gCurrentView->Tag());
    return std::string("b");
  });
  Set("y", "3");
  qz::Run().gRunning = true;
  LastError().Answer = -1;  // errors silent: no box
  ExpectExpansions({
      {"[Anzeige(Zweit).EXISTIERT]", ""},  // window values come later
      {"[Anzeige(Nix).EXISTIERT]", "0"},
      {"[Anzeige(Nix).TITEL]", "?"},
      {"1[Anzeige(Haupt.TITEL]2[y]", "123"},  // no ")." after the name: only this one is empty
  });
  EXPECT_EQ(LastError().Text, "Zielfenster 'NIX' nicht gefunden!");
  EXPECT_EQ(Views().gCurrentView, haupt);

  LastError().Text.clear();
  EXPECT_EQ(SubstVars("[Anzeige(Nix).TITEL]", true), "?");  // not reported in query mode
  EXPECT_EQ(LastError().Text, "");
}

TEST_F(SubstitutionTest, LongTextsStayLinear) {
  Set("v", "Wert");
  std::string text;
  std::string expected;
  const std::string filler(100, '.');
  for (int i = 0; i < 10000; ++i) {
    text += filler + "[v]";
    expected += filler + "Wert";
  }
  EXPECT_EQ(SubstVars(text), expected);
}

TEST_F(SubstitutionTest, DeepNestingOfBrackets) {
  const size_t depth = 100000;
  Set("x", "");
  EXPECT_EQ(SubstVars(std::string(depth, '[') + "x" + std::string(depth, ']')), "");
  const std::string open(depth, '[');
  EXPECT_EQ(SubstVars(open), open);
  Set("v", "1");
  EXPECT_EQ(SubstVars(open + "v]"), std::string(depth - 1, '[') + "1");
}

}  // namespace
}  // namespace qz
