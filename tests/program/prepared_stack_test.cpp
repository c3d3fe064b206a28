// Writes to a stack from an assignment line run on every pass, in a started run
// of the real commands: the line keeps where its target name led and writes
// there again, and each pass leaves byte for byte what the system-variable
// writer leaves for the same name and value: the same items, last errors,
// current element, event routines run and boxes shown. Also when the stacks
// are made or dropped between the passes, the name leads elsewhere on each
// pass, the context is replaced, or an event routine drops the stack it is
// written to.
#include <gtest/gtest.h>

#include <QLocale>
#include <memory>
#include <string>
#include <vector>

#include "commands/variables/assign_cmd.h"
#include "core/substitution/substitution.h"
#include "model/script/command_numbers.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "program/register_all.h"
#include "support/added_lines.h"
#include "support/dialog_automation.h"
#include "support/temp_tree.h"
#include "sysvars/data/stack_category.h"

namespace qz {
namespace {

// What the passes left behind: the stacks, the variables the labels write and
// the boxes shown.
struct WriteOutcome {
  std::string stacks;
  std::string variables;
  std::vector<std::vector<std::string>> boxes;

  bool operator==(const WriteOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WriteOutcome& outcome) {
  out << "stacks \"" << outcome.stacks << "\" variables \"" << outcome.variables << "\" boxes "
      << outcome.boxes.size();
  return out;
}

// What happens between two passes.
enum class BetweenPasses {
  kNothing,
  kStackMade,       // another stack is made: the stacks get a new stamp
  kStacksDropped,   // every stack is dropped with the variables
  kContextReplaced  // the script gets a variable context of its own
};

struct WriteRow {
  const char* name;   // the target as written in the line
  const char* value;  // the value as written
  BetweenPasses between = BetweenPasses::kNothing;
};

class PreparedStackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
    RegisterAll();
    test::AddScriptLine(kLeaveCommand, {{"C", ""}});
    // Each change of e is counted; a refused duplicate of d is noted; a change
    // of x drops every variable and stack, x itself among them.
    Label("Stapel(e)_Ver\xE4ndert", {{" ", "[n]+1"}, {"=", "n"}, {"C", ""}});
    Label("Stapel(d)_Duplikat", {{" ", "[dup]<[Qz.STAPEL(d).AKTUELLESELEMENT]>"}, {"=", "dup"}});
    Label("Stapel(x)_Ver\xE4ndert", {{" ", "1"}, {"=", "SKRIPT.VARIABLENL\xD6SCHEN"}});
    qz::Run().gRunning = true;
    qz::Run().gMainState.Mode = runmode::kMain;
  }
  void TearDown() override { SetDefaultLocale(previous_); }

  static void Label(const std::string& label, test::AddedOptions assignment) {
    test::AddScriptLine(kLabelCommand, {{" ", label}});
    test::AddScriptLine(kAssignCommand, assignment);
    test::AddScriptLine(kReturnCommand, {});
  }

  // Fresh variables and stacks: s holding a, b, c; d refusing duplicates and
  // holding x; m holding at most two items; e with its label holding a.
  void Fresh() {
    clScriptContext& script = CurrentScript();
    script.Variables = std::make_shared<clVarContext>();
    qz::Run().gStop = false;
    clVarContext& variables = *script.Variables;
    for (const char* item : {"a", "b", "c"}) variables.SetVar("STAPEL(s).AUFLEGEN", item);
    variables.SetVar("STAPEL(d).KEINEDUPLIKATE", "1");
    variables.SetVar("STAPEL(d).AUFLEGEN", "x");
    variables.SetVar("STAPEL(m).MAXIMALANZAHL", "2");
    variables.SetVar("STAPEL(e).AUFLEGEN", "a");
    variables.SetVar("n", "0");
    variables.SetVar("dup", "");
    PrepareStacks();
    std::string answers;
    for (int k = 0; k < 9; ++k) answers += "Ignorieren\n";
    dialogs_.Answer(answers);
  }

  static void Step(BetweenPasses between, int pass) {
    if (pass != 2) return;
    clScriptContext& script = CurrentScript();
    switch (between) {
      case BetweenPasses::kNothing:
        break;
      case BetweenPasses::kStackMade:
        script.Variables->SetVar("STAPEL(anders).AUFLEGEN", "1");
        break;
      case BetweenPasses::kStacksDropped:
        script.Variables->SetVar("SKRIPT.VARIABLENL\xD6SCHEN", "1");
        break;
      case BetweenPasses::kContextReplaced:
        script.Variables = std::make_shared<clVarContext>();
        script.Variables->SetVar("STAPEL(s).AUFLEGEN", "neu");
        script.Variables->SetVar("i", "2");
        break;
    }
  }

  WriteOutcome Read() {
    WriteOutcome outcome;
    for (const char* id : {"s", "d", "m", "e", "x", "k1", "k2", "k3", "anders", ""}) {
      const std::string stack = std::string("Qz.STAPEL(") + id + ").";
      outcome.stacks += SubstVars("[" + stack + "LISTE ,]") + "/" +
                        SubstVars("[" + stack + "LETZTERFEHLER]") + "|";
    }
    outcome.stacks += SubstVars("[Qz.STAPEL(s).AKTUELLESELEMENT]");
    for (const char* name : {"n", "dup", "i"}) {
      outcome.variables += CurrentScript().Variables->GetVar(name) + "|";
    }
    outcome.boxes = dialogs_.Lines();
    return outcome;
  }

  // Three passes through the system-variable writer, the name and the value
  // expanded as the line expands them.
  WriteOutcome ByTheWriter(const WriteRow& row) {
    Fresh();
    for (int pass = 1; pass <= 3; ++pass) {
      CurrentScript().Variables->SetVar("i", std::to_string(pass));
      std::string value = SubstVars(row.value);
      CurrentScript().Variables->SetVar(SubstVars(row.name), std::move(value), false, row.value);
      Step(row.between, pass);
    }
    return Read();
  }

  // Three passes of one assignment line.
  WriteOutcome ByTheLine(const WriteRow& row) {
    Fresh();
    clScriptLine line;
    line.Command = kAssignCommand;
    line.SetOption(" ", row.value, true);
    line.SetOption("=", row.name, true);
    for (int pass = 1; pass <= 3; ++pass) {
      CurrentScript().Variables->SetVar("i", std::to_string(pass));
      AssignCmd(line);
      Step(row.between, pass);
    }
    return Read();
  }

  void ExpectSameWays(const std::vector<WriteRow>& rows) {
    for (const WriteRow& row : rows) {
      SCOPED_TRACE(std::string(row.name) + " = " + row.value + " between " +
                   std::to_string(static_cast<int>(row.between)));
      const WriteOutcome written = ByTheWriter(row);
      EXPECT_EQ(ByTheLine(row), written);
    }
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  test::TempTree tree_;
  test::AutomatedDialogs dialogs_{tree_.Path()};
  QLocale previous_;
};

// Every key that takes a value, a stack with and without labels, a refused
// duplicate, a full stack, a name that leads to another stack on each pass,
// the default stack, a key in lower case and one that is no key.
TEST_F(PreparedStackTest, EachKeyWritesAsTheWriterDoes) {
  ExpectSameWays({
      {"STAPEL(s).AUFLEGEN", "[i]"},
      {"STAPEL(e).AUFLEGEN", "e[i]"},
      {"STAPEL(d).AUFLEGEN", "x"},
      {"STAPEL(m).AUFLEGEN", "m[i]"},
      {"STAPEL(x).AUFLEGEN", "[i]"},
      {"STAPEL(k[i]).AUFLEGEN", "k"},
      {"STAPEL().AUFLEGEN", "[i]"},
      {"stapel(S).auflegen", "klein"},
      {"STAPEL(s).WERT(1)", "w[i]"},
      {"STAPEL(s).WERT([i]+1)", "w"},
      {"STAPEL(s).WERT(abc)", "w"},
      {"STAPEL(s).WERT(1/0)", "w"},
      {"STAPEL(e).EINF\xDCGEN(-1)", "v[i]"},
      {"STAPEL(s).EINF\xDCGEN(9)", "v"},
      {"STAPEL(s).LISTE(,)", "a,[i],b"},
      {"STAPEL(e).LISTE", "a"},
      {"STAPEL(s).ANH\xC4NGEN(;)", "[i];z"},
      {"STAPEL(e).ENTFERNEN", "A*"},
      {"STAPEL(s).FILTERN", "*[i]*"},
      {"STAPEL(s).SERIALISIERT", "QzOV10001000000000[i]x"},
      {"STAPEL(s).VERARBEITEMIT", "[Qz.STAPEL(s).AKTUELLESELEMENT]+"},
      {"STAPEL(s).TYP", "[i]-2"},
      {"STAPEL(s).L\xD6SCHEN", ""},
      {"STAPEL(s).L\xD6SCHEN(1)", ""},
      {"STAPEL(e).SORTIEREN", "-1"},
      {"STAPEL(s).TAUSCHEN", "1;[i]"},
      {"STAPEL(m).MAXIMALANZAHL", "[i]"},
      {"STAPEL(d).KEINEDUPLIKATE", "0"},
      {"STAPEL(s).L\xD6SCHEDUPLIKATE", "0"},
      {"STAPEL(s).XYZ", "[i]"},
  });
}

// The stacks change under the line between its passes: a stack made, all
// dropped, the context replaced; the line writes where the name leads then.
TEST_F(PreparedStackTest, ALineWritesWhereItsNameLeadsAfterTheStacksChanged) {
  ExpectSameWays({
      {"STAPEL(s).AUFLEGEN", "[i]", BetweenPasses::kStackMade},
      {"STAPEL(s).AUFLEGEN", "[i]", BetweenPasses::kStacksDropped},
      {"STAPEL(s).AUFLEGEN", "[i]", BetweenPasses::kContextReplaced},
      {"STAPEL(e).AUFLEGEN", "[i]", BetweenPasses::kStacksDropped},
      {"STAPEL(s).WERT(1)", "w[i]", BetweenPasses::kContextReplaced},
      {"STAPEL(x).LISTE", "[i]", BetweenPasses::kStackMade},
      {"STAPEL(s).L\xD6SCHEN([i]/0)", "", BetweenPasses::kStacksDropped},
  });
}

}  // namespace
}  // namespace qz
