// Script objects where a script cannot look: what an object label changes is
// put back also when the program ends from inside it, and releasing the
// instances of a context (the stop of a run, a reset) runs their stop labels.
#include "core/objects/script_objects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commands/flow/register_control_flow.h"
#include "core/calls/label_calls.h"
#include "core/objects/qz_object.h"
#include "core/run/install_interpreter_hooks.h"
#include "core/run/run_loop.h"
#include "core/substitution/substitution.h"
#include "model/script/command_numbers.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "support/run_fixture.h"

namespace qz::test {
namespace {

class ObjectLabels : public RunFixture {
 protected:
  ObjectLabels() {
    InstallInterpreterHooks();
    RegisterControlFlow();
    RegisterLabelCalls();
    RegisterScriptObjects();
    Record(kMessageBoxCommand);
  }

  // Marks the script as inside its main run, where object labels run.
  static void StartRun() {
    CurrentScript().PreCompile();
    qz::Run().gRunning = true;
    qz::Run().gMainState.Mode = runmode::kMain;
  }

  // The instance of a type, made on this reference.
  static std::shared_ptr<clQZObject> Instance(std::string name) {
    std::string property;
    return GetObjClass(CurrentScript(), name, property);
  }
};

TEST_F(ObjectLabels, AnEndFromInsideALabelPutsBackWhatTheLabelChanged) {
  AddLine(kLabelCommand, 0, "Objekt(Endlos)_Start");
  AddLine(kLabelCommand, 0, "Endlos_Wert_Lesen");
  AddLine(kReturnCommand).SetOption("A", "[DiesesObjekt.Wert]");
  AddLine(kLabelCommand, 0, "Objekt(Endlos)_Ende");
  StartRun();
  const std::shared_ptr<clQZObject> endless = Instance("Endlos");
  ASSERT_TRUE(endless);
  // Abort in the box for nesting too deeply ends the program.
  Answer({"Abbrechen"});
  qz::Run().gSuppressEvents = true;
  bool ended = false;
  try {
    SubstVars("[Endlos.Wert]");
  } catch (const ProgramEnded&) {
    ended = true;
  }
  ASSERT_TRUE(ended);
  EXPECT_EQ(Dialogs().at(0).title, "Objekt");
  EXPECT_FALSE(qz::ScriptObjects().gThisObject);
  EXPECT_EQ(qz::ScriptObjects().labelDepth, 0);
  EXPECT_TRUE(qz::Run().gSuppressEvents);
  EXPECT_EQ(endless->cSContext->CurrentProperty, "");
  EXPECT_EQ(endless->cSContext->ParentContext, nullptr);
}

TEST_F(ObjectLabels, ReleasingTheInstancesOfAContextRunsTheirStopLabels) {
  AddLine(kLabelCommand, 0, "Objekt(Auto)_Start");
  AddLine(kLabelCommand, 0, "Auto_Stopp");
  AddLine(kMessageBoxCommand);
  AddLine(kReturnCommand);
  AddLine(kLabelCommand, 0, "Objekt(Auto)_Ende");
  StartRun();
  ASSERT_TRUE(Instance("Auto(a)"));
  ASSERT_TRUE(Instance("Auto(b)"));
  ASSERT_TRUE(executed_.empty());
  CurrentScript().StopRunmode();
  // Each instance ran the copy of the stop label in its own context.
  EXPECT_EQ(executed_.size(), 2u);
  EXPECT_TRUE(CurrentScript().Objects().empty());
}

}  // namespace
}  // namespace qz::test
