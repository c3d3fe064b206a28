// The variable-set command (55): each option, the order in which a line's options
// act, the one level of saving per context, the exceptions list with its limits,
// the swap, and the command table.
#include "commands/variables/var_stack_cmd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commands/variables/register_variables.h"
#include "core/run/dispatch.h"
#include "model/script/script_line.h"
#include "model/variables/array_variable.h"
#include "services/sysvar_service.h"
#include "support/variable_fixture.h"

namespace qz {
namespace {

using Options = std::vector<std::pair<std::string, std::string>>;

clScriptLine VarSetLine(const Options& options) {
  clScriptLine line;
  line.Command = kVariableSetCommand;
  for (const auto& [name, value] : options) line.SetOption(name, value, true);
  return line;
}

class VarStackCmdTest : public vartest::VariableTest {
 protected:
  void Set(const std::string& assignments) {
    size_t pos = 0;
    while (pos < assignments.size()) {
      size_t end = assignments.find(';', pos);
      if (end == std::string::npos) end = assignments.size();
      const std::string item = assignments.substr(pos, end - pos);
      const size_t equals = item.find('=');
      Vars().SetVar(item.substr(0, equals), item.substr(equals + 1));
      pos = end + 1;
    }
  }
  void Run(const Options& options) { VarStackCmd(VarSetLine(options)); }
  // The simple variables in table order: "name=value;...".
  std::string State() {
    std::string state;
    for (const SimpleVar& var : Vars().Vars()) {
      if (!state.empty()) state += ';';
      state += var.Name + "=" + var.Value;
    }
    return state;
  }
};

TEST_F(VarStackCmdTest, EachOptionAndTheOrderOfALine) {
  const struct {
    const char* what;
    const char* before;
    std::vector<Options> lines;
    const char* after;
  } cases[] = {
      {"S keeps the exceptions only", "a=1;b=2", {{{"S", ""}, {"A", "b"}}}, "b=2"},
      {"W brings the saved set back", "a=1;b=2", {{{"S", ""}}, {{"W", ""}}}, "a=1;b=2"},
      {"a later letter replaces the pending one",
       "a=1",
       {{{"S", ""}}, {{"S", ""}, {"W", ""}}},
       "a=1"},
      {"S, A, W, A: each operation with its own list",
       "a=1;b=2",
       {{{"S", ""}, {"A", "a"}, {"W", ""}, {"A", "b"}}},
       "a=1;b="},
      {"W with nothing saved changes nothing and assigns no exception",
       "x=1",
       {{{"W", ""}, {"A", "y"}}},
       "x=1"},
      {"A without a pending operation is ignored", "a=1", {{{"A", "x"}}}, "a=1"},
      {"a second A needs a new letter", "a=1;b=2", {{{"S", ""}, {"A", "a"}, {"A", "b"}}}, "a=1"},
      {"a second S discards the first set", "a=1", {{{"S", ""}}, {{"S", ""}}, {{"W", ""}}}, ""},
      {"the empty item ends the exceptions list",
       "a=1;b=2;c=3",
       {{{"S", ""}, {"A", "a,,b"}}},
       "a=1"},
      {"blanks around exception names", "a=1;b=2;c=3", {{{"S", ""}, {"A", " c , a "}}}, "c=3;a=1"},
      {"L clears, exceptions stay", "a=1;b=2", {{{"L", ""}, {"A", "b"}}}, "b=2"},
      {"L at the end of the line", "a=1;b=2", {{{"L", ""}}}, ""},
      {"N carries a mask that selects nothing", "a=1", {{{"N", "b*"}, {"S", ""}}}, ""},
      {"D ends before the pending operation", "a=1", {{{"S", ""}, {"D", ""}, {"W", ""}}}, "a=1"},
      {"D keeps what A already ran",
       "a=1;b=2",
       {{{"S", ""}, {"A", "b"}, {"D", ""}, {"W", ""}}},
       "b=2"},
      {"T swaps Q and Z, brackets removed",
       "x=1;y=2",
       {{{"T", ""}, {"Q", "[x]"}, {"Z", "y"}}},
       "x=2;y=1"},
      {"the swap makes missing variables", "x=1", {{{"Q", "m"}, {"Z", "x"}, {"T", ""}}}, "x=;m=1"},
      {"Q and Z without T do nothing", "x=1;y=2", {{{"Q", "x"}, {"Z", "y"}}}, "x=1;y=2"},
      {"a swap needs both names", "x=1;y=2", {{{"T", ""}, {"Q", "x"}}}, "x=1;y=2"},
      {"D ends before the swap",
       "x=1;y=2",
       {{{"T", ""}, {"Q", "x"}, {"Z", "y"}, {"D", ""}}},
       "x=1;y=2"},
      {"other options and the main parameter are ignored",
       "a=1",
       {{{" ", "S"}, {"X", "1"}}},
       "a=1"},
  };
  for (const auto& c : cases) {
    Runtime runtime;
    ScopedRuntime use(runtime);
    Set(c.before);
    for (const Options& line : c.lines) Run(line);
    EXPECT_EQ(State(), c.after) << c.what;
  }
}

TEST_F(VarStackCmdTest, ExceptionsKeepTheirValuesAcrossARestore) {
  Set("a=1;b=2");
  Run({{"S", ""}, {"A", "b"}});
  Vars().SetVar("b", "5");
  Vars().SetVar("neu", "x");
  Run({{"W", ""}, {"A", "b"}});
  EXPECT_EQ(State(), "a=1;b=5");
  // The restore emptied the saved set.
  Run({{"W", ""}});
  EXPECT_EQ(State(), "a=1;b=5");
}

TEST_F(VarStackCmdTest, ClearingEmptiesEverythingButTheSavedSet) {
  Set("a=1");
  Run({{"S", ""}});
  Set("b=2");
  ASSERT_TRUE(Vars().Arrays().Add("Liste", std::make_shared<clVariablen>()));
  Run({{"L", ""}});
  EXPECT_EQ(State(), "");
  EXPECT_TRUE(Vars().Arrays().empty());
  Run({{"W", ""}});
  EXPECT_EQ(State(), "a=1");
}

TEST_F(VarStackCmdTest, AtMost99ExceptionsAreKept) {
  std::string names;
  for (int i = 1; i <= 100; ++i) {
    Vars().SetVar("v" + std::to_string(i), std::to_string(i));
    names += "v" + std::to_string(i) + ",";
  }
  Run({{"S", ""}, {"A", names}});
  EXPECT_EQ(Vars().Vars().size(), 99u);
  EXPECT_EQ(Vars().GetVar("v99"), "99");
  EXPECT_EQ(Vars().GetVar("v100"), "");
  // The hundredth went with the others and comes back with them.
  Run({{"W", ""}});
  EXPECT_EQ(Vars().GetVar("v100"), "100");
  EXPECT_EQ(Vars().Vars().size(), 100u);
}

TEST_F(VarStackCmdTest, ExceptionsAndTheSwapReachTheSystemVariableWriter) {
  std::vector<std::string> written;
  SysVars().SetSysVar = [&](const std::string& name, std::string& value, std::string&,
                            std::string&) {
    if (!name.starts_with("QZ.")) return false;
    written.push_back(name + "=" + value);
    return true;
  };
  Set("a=1");
  Run({{"S", ""}, {"A", "Qz.Titel"}, {"T", ""}, {"Q", "a"}, {"Z", "[Qz.Farbe]"}});
  EXPECT_EQ(written, (std::vector<std::string>{"QZ.TITEL=", "QZ.FARBE="}));
  EXPECT_EQ(State(), "a=");
}

TEST_F(VarStackCmdTest, IsCommand55) {
  RegisterVariables();
  Set("a=1");
  clScriptLine line = VarSetLine({{"S", ""}});
  EXPECT_EQ(Dispatch().commands[kVariableSetCommand](line), 0);
  EXPECT_EQ(State(), "");
}

}  // namespace
}  // namespace qz
