// The rows of the writer whose state the interpreter core keeps, as assignments
// reach them: KOPIEREN, BEFEHLSPARAMETER, EDITOR, MUTTERVARIABLEN and
// HAUPTVARIABLEN.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/state/exit_code.h"
#include "core/writers/writer_table.h"
#include "model/script/script_state.h"
#include "model/variables/array_variable.h"
#include "services/extension_service.h"
#include "support/variable_fixture.h"
#include "sysvars/register_sysvars.h"
#include "sysvars/writer/nested_assignment.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz {
namespace {

class CoreRows : public vartest::VariableTest {
 protected:
  void SetUp() override {
    VariableTest::SetUp();
    RegisterSysVars();
    RegisterWindowSysVars();
  }
  void Assign(const std::string& name, const std::string& value) { Vars().SetVar(name, value); }
};

TEST_F(CoreRows, KopierenAnswersTheCopyUnderWay) {
  Assign("Kopieren.Ablehnen", "1");
  Assign("Kopieren.Abbrechen$", "-1");
  Assign("Kopieren.Quelldatei", "x");
  EXPECT_EQ(Vars().RuntimeVar(1), "1");
  EXPECT_EQ(Vars().RuntimeVar(0), "-1");
  EXPECT_EQ(Vars().RuntimeVar(2), "");
  EXPECT_TRUE(Vars().Vars().empty());
}

TEST_F(CoreRows, BefehlsparameterAndEditor) {
  clVariablen parameters;
  Extensions().ParameterObject = [&] { return &parameters; };
  Assign("Befehlsparameter.Datei", "a.txt");
  Assign("Befehlsparameter(1).X(2) y", "b");
  Assign("Editor.Zeile", "3");
  EXPECT_EQ(parameters.List(), "DATEI=a.txt\r\nX(2)=b");
  EXPECT_TRUE(Vars().Vars().empty());
  // Without an extension command under way the name is taken and nothing written.
  Extensions().ParameterObject = [] { return static_cast<clVariablen*>(nullptr); };
  Assign("Befehlsparameter.Datei", "c.txt");
  EXPECT_EQ(parameters.GetValue("DATEI"), "a.txt");
  EXPECT_TRUE(Vars().Vars().empty());
}

// Contexts main <- middle <- inner, inner current.
class ContextWriters : public CoreRows {
 protected:
  void SetUp() override {
    CoreRows::SetUp();
    main_ = std::make_shared<clScriptContext>();
    middle_ = std::make_shared<clScriptContext>();
    inner_ = std::make_shared<clScriptContext>();
    middle_->ParentContext = main_.get();
    inner_->ParentContext = middle_.get();
    Scripts().gCurrentScript = inner_;
  }

  std::string Where(const std::string& name) const {
    std::string found;
    for (const auto& [context, label] :
         {std::pair{inner_, "inner"}, std::pair{middle_, "middle"}, std::pair{main_, "main"}}) {
      const std::string value = context->Variables->GetVar(name);
      if (!value.empty()) found += std::string(label) + "=" + value + " ";
    }
    return found;
  }

  std::shared_ptr<clScriptContext> main_;
  std::shared_ptr<clScriptContext> middle_;
  std::shared_ptr<clScriptContext> inner_;
};

TEST_F(ContextWriters, ParentAndMainVariablesAreWrittenUpTheChain) {
  const struct {
    const char* name;
    const char* variable;
    const char* where;
  } cases[] = {
      {"Muttervariablen.A", "A", "middle=1 "},
      {"Muttervariablen(1).B$", "B", "middle=1 "},
      {"Muttervariablen(0).C", "C", "middle=1 "},
      {"Muttervariablen(1+1).D", "D", "main=1 "},
      {"Muttervariablen(1000).E", "E", "main=1 "},
      {"Muttervariablen(-1).F", "F", "main=1 "},
      {"Hauptvariablen.G", "G", "main=1 "},
      {"Hauptvariablen(5).H", "H", "main=1 "},
      {"Muttervariablen(99999).I", "I", ""},
      // An index holding a "." is no index: the name is the script's own.
      {"Muttervariablen(1.5).J", "Muttervariablen(1.5).J", "inner=1 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Assign(c.name, "1");
    EXPECT_EQ(Where(c.variable), c.where);
    EXPECT_EQ(Scripts().gCurrentScript, inner_);
  }
}

TEST_F(ContextWriters, ASystemNameIsWrittenAsSuchInThatContext) {
  Assign("Muttervariablen.System.ExitCode", "4");
  EXPECT_EQ(CurrentState<ExitCodeState>().gExitCode, 4);
  EXPECT_EQ(Where("System.ExitCode"), "");

  std::vector<clScriptContext*> current;
  RegisterCategoryWriter("DATEI", [&](const SysVarName&, std::string&, std::string&) {
    current.push_back(&CurrentScript());
    throw std::runtime_error("kaputt");
  });
  Assign("Hauptvariablen.Datei.X", "1");
  Assign("Muttervariablen.Datei.X", "1");
  EXPECT_EQ(current, (std::vector<clScriptContext*>{main_.get(), middle_.get()}));
  EXPECT_EQ(Scripts().gCurrentScript, inner_);
}

TEST_F(CoreRows, WithoutAParentTheScriptItselfIsTheTop) {
  Assign("Muttervariablen(1000).X", "1");
  Assign("Hauptvariablen.Y", "2");
  EXPECT_EQ(Vars().GetVar("X"), "1");
  EXPECT_EQ(Vars().GetVar("Y"), "2");
}

TEST_F(CoreRows, NestedParentVariablesStopAtTheirLimitInsteadOfExhaustingTheStack) {
  const auto nested = [](int depth) {
    std::string name;
    for (int i = 0; i < depth; ++i) name += "Muttervariablen.";
    return name + "Ziel";
  };
  Assign(nested(kMaxNestedAssignments), "a");
  EXPECT_EQ(Vars().GetVar("Ziel"), "a");
  Assign(nested(kMaxNestedAssignments + 1), "b");
  EXPECT_EQ(Vars().GetVar("Ziel"), "a");
  Assign(nested(4000), "c");  // a name of 64 KiB
  EXPECT_EQ(Vars().GetVar("Ziel"), "a");
}

}  // namespace
}  // namespace qz
