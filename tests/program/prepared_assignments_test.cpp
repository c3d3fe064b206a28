// Assignments with the real commands and the real substitution: a target name
// without references, which the line takes from what it worked out without a
// copy, stores byte for byte what the same name read through a reference
// stores, on the line's first run and on later ones, with every option, with a
// value that calls script functions assigning to long names of their own, and
// with a value whose expansion edits the line it stands in.
#include <gtest/gtest.h>

#include <QLocale>
#include <memory>
#include <string>
#include <vector>

#include "commands/variables/assign_cmd.h"
#include "core/run/dispatch.h"
#include "core/substitution/substitution.h"
#include "model/script/command_numbers.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "program/register_all.h"
#include "support/dialog_automation.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

// A name longer than a text holds without allocating.
const std::string kLong = "EinSehrLangerZielname";

class PreparedAssignmentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
    RegisterAll();
    AddLine(kLeaveCommand, {{"C", ""}});
    // A function whose assignments to long names of its own (one of them its
    // caller's target) run while the caller's assignment waits for its value.
    AddLine(kLabelCommand, {{" ", "FUNKTION.Setzt(a)"}});
    AddLine(kAssignCommand, {{" ", "innen[a]"}, {"=", "EinLangerNameDerFunktion"}});
    AddLine(kAssignCommand, {{" ", "fremd"}, {"=", kLong}});
    AddLine(kReturnCommand, {{"A", "[EinLangerNameDerFunktion]:[" + kLong + "]"}});
    qz::Run().gRunning = true;
    qz::Run().gMainState.Mode = runmode::kMain;
  }
  void TearDown() override { SetDefaultLocale(previous_); }

  static clScriptLine& AddLine(int32_t command,
                               std::initializer_list<std::pair<const char*, std::string>> options) {
    clScriptLine& line = CurrentScript().AddLine();
    line.Command = command;
    for (const auto& [name, value] : options) line.SetOption(name, value, true);
    return line;
  }

  void Fresh() {
    clScriptContext& script = CurrentScript();
    script.Variables = std::make_shared<clVarContext>();
    qz::Run().gStop = false;
    clVarContext& variables = *script.Variables;
    variables.SetVar("i", "4", true);
    variables.SetVar("k", "k", true);
    variables.SetVar("s", "s", true);
    variables.SetVar("lang", kLong, true);
    variables.SetVar("langd", kLong + "$", true);
    variables.SetVar(kLong, "7", true);
    variables.SetVar("STAPEL(s).L\xD6SCHEN", "");
    dialogs_.Answer("Ignorieren\nIgnorieren\nIgnorieren\n");
  }

  // The variables, the stack and the boxes a run left behind.
  std::string Outcome(const std::string& target) {
    std::string outcome;
    for (const std::string& name :
         {target, kLong, std::string("EinLangerNameDerFunktion"), std::string("Anders")}) {
      outcome += SubstVars("[" + name + "]") + "|";
    }
    outcome += SubstVars("[Qz.STAPEL(s).LISTE ,]") + "|";
    for (const auto& box : dialogs_.Lines()) outcome += (box.size() > 2 ? box[2] : "") + "|";
    return outcome;
  }

  // Runs an assignment line twice (its first run and a run with what it
  // worked out) and gives what each run left.
  std::vector<std::string> RunTwice(const std::string& name, const std::string& value,
                                    const std::string& letters, const std::string& target) {
    clScriptLine line;
    line.Command = kAssignCommand;
    line.SetOption(" ", value);
    line.SetOption("=", name);
    for (const char letter : letters) line.SetOption(std::string(1, letter));
    std::vector<std::string> outcomes;
    Fresh();
    for (int run = 0; run < 2; ++run) {
      Dispatch().commands[kAssignCommand](line);
      outcomes.push_back(Outcome(target));
    }
    return outcomes;
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  test::TempTree tree_;
  test::AutomatedDialogs dialogs_{tree_.Path()};
  QLocale previous_;
};

TEST_F(PreparedAssignmentsTest, ANameAsWrittenStoresWhatTheSameNameReadThroughAReferenceStores) {
  struct Target {
    std::string written;     // the name without references
    std::string referenced;  // a name with a reference that reads the same
    std::string stored;      // the variable it reaches
  };
  const std::vector<Target> targets = {
      {"kurz", "[k]urz", "kurz"},
      {kLong, "[lang]", kLong},
      {"x" + kLong, "x[lang]", "x" + kLong},
      {" " + kLong + " ", " [lang] ", kLong},
      {kLong + "$", "[langd]", kLong},
      {"STAPEL(s).AUFLEGEN", "STAPEL([s]).AUFLEGEN", "STAPEL(s).AUFLEGEN"},
  };
  const std::vector<std::string> values = {"wert",
                                           "[i]",
                                           "[i]+1",
                                           "[Qz.FUNKTION.Setzt [i]]",
                                           "[Qz.FUNKTION.Setzt [Qz.FUNKTION.Setzt 1]]*2",
                                           "a[b"};
  const std::vector<std::string> letters = {"", "C", "A", "D", "U", "AC", "E"};
  for (const Target& target : targets) {
    for (const std::string& value : values) {
      for (const std::string& letter : letters) {
        SCOPED_TRACE("=" + target.written + " value " + value + " options " + letter);
        EXPECT_EQ(RunTwice(target.written, value, letter, target.stored),
                  RunTwice(target.referenced, value, letter, target.stored));
      }
    }
  }
}

// A line of nothing but a target written out, a value and "C" stores the number
// calculated straight from the variables; the same line whose target is read
// through a reference takes the general way. Both leave the same variables,
// boxes and pending error on every run, whatever the variables hold: digits,
// decimals, signs, blanks, groups, leading zeros, texts, overflows, nothing;
// and while a stop is asked for.
TEST_F(PreparedAssignmentsTest, ACalculationStoredDirectlyStoresWhatTheGeneralWayStores) {
  const std::vector<std::string> held = {"0",     "41",  "-7",     "999",  "0999",  "1,5",
                                         " 3",    "3 ",  "+3",     "1.000", "abc",   "",
                                         "1e3",   "&H10", "-0",    "99999999999999",
                                         "999999999999999", "1E308", "[i]", "a]"};
  const std::vector<std::string> values = {"[a]+1", "[a]-1",  "1-[a]", "[a]*[i]", "[a]>500",
                                           "[a]/0", "[a]^999", "[a]",  "[fehlt]+1", "7"};
  struct Target {
    std::string written;
    std::string referenced;
    std::string stored;
  };
  const std::vector<Target> targets = {{"x", "[n]", "x"},
                                       {"a", "[na]", "a"},
                                       {"STAPEL(s).AUFLEGEN", "STAPEL([s]).AUFLEGEN", "x"}};
  for (const Target& target : targets) {
    for (const std::string& value : values) {
      for (const std::string& number : held) {
        SCOPED_TRACE("=" + target.written + " value " + value + " a=" + number);
        const auto runs = [&](const std::string& name) {
          clScriptLine line;
          line.Command = kAssignCommand;
          line.SetOption(" ", value);
          line.SetOption("=", name);
          line.SetOption("C");
          Fresh();
          clVarContext& variables = *CurrentScript().Variables;
          variables.SetVar("a", number, true);
          variables.SetVar("n", "x", true);
          variables.SetVar("na", "a", true);
          std::vector<std::string> outcomes;
          // The last run while a stop is asked for.
          for (int run = 0; run < 3; ++run) {
            qz::Run().gError.Clear();
            qz::Run().gStop = run == 2;
            Dispatch().commands[kAssignCommand](line);
            const PendingError& error = qz::Run().gError;
            outcomes.push_back(Outcome(target.stored) + SubstVars("[a]") + "|" +
                               std::to_string(error.number) + "|" + error.text);
          }
          return outcomes;
        };
        EXPECT_EQ(runs(target.written), runs(target.referenced));
      }
    }
  }
}

// The name is read before the value: a value whose expansion edits the line
// (and so drops what the line worked out, the text the name was read from with
// it) still stores under the name as it read, and the next run reads the line
// as it then stands.
TEST_F(PreparedAssignmentsTest, AValueThatEditsItsLineStoresWhereTheNameReadBefore) {
  clScriptLine* running = nullptr;
  Dispatch().categories["ZEILENEDIT"] = [&running](CategoryQuery&) {
    running->SetOption("=", "Anders");
    return std::string("neu");
  };
  for (const std::string& name : {std::string("kurz"), kLong, std::string("[lang]")}) {
    SCOPED_TRACE(name);
    clScriptLine line;
    line.Command = kAssignCommand;
    line.SetOption(" ", "[Qz.ZEILENEDIT.X]");
    line.SetOption("=", name);
    running = &line;
    Fresh();
    const std::string stored = name == "kurz" ? "kurz" : kLong;
    Dispatch().commands[kAssignCommand](line);
    EXPECT_EQ(SubstVars("[" + stored + "]"), "neu");
    EXPECT_EQ(SubstVars("[Anders]"), "");
    Dispatch().commands[kAssignCommand](line);
    EXPECT_EQ(SubstVars("[Anders]"), "neu");
  }
}

}  // namespace
}  // namespace qz
