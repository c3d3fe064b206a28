// The extension manager inside a fresh runtime: the names the labels declare,
// which files the scan takes, the run state every call gives back, the
// parameter handling of a property call, the property cache and the expansion
// of parameter values.
#include "extensions/extension_scripts/xtension.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "extensions/extension_scripts/call_scope.h"
#include "model/script/command_numbers.h"
#include "model/script/run_state.h"
#include "model/script/script_context.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/subst_all_values.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

constexpr int32_t kAssignCommand = 22;

TEST(ExtensionNames, LabelsDeclareTheirObjectName) {
  struct Case {
    std::string label;
    std::string name;
  };
  const std::vector<Case> cases = {
      {"Objekt(Gruss)_Start", "Gruss"},
      {"OBJEKT(Gruss)_Ende", "Gruss"},
      {"objekt(Lkw)_Start(Abgeleitet von:Fahrzeug)", "Lkw"},
      {"Objekt(ohne Klammer", "ohne Klammer"},
      {"Gruss_Start", ""},
      {"Objekt", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtensionNameOfLabel(c.label), c.name) << c.label;
}

TEST(ExtensionFiles, OnlyScriptsAndProgramsCarryingOneAreTaken) {
  test::TempTree tree;
  struct Case {
    std::string name;
    std::string bytes;
    bool taken;
  };
  const std::vector<Case> cases = {
      {"Qzt_a.qz4", "", true},
      {"Qzt_b.QZ4", "x", true},
      {"Qzt_c.exe", "MZ....qz4", true},
      {"Qzt_d.EXE", "MZ....QZ4", true},
      {"Qzt_e.exe", "MZ....abc", false},
      {"Qzt_f.exe", "Q4", false},
      {"Qzt_g.txt", "QZ4", false},
  };
  for (const Case& c : cases) {
    std::ofstream(tree.Path() + "/" + c.name, std::ios::binary) << c.bytes;
    EXPECT_EQ(IsExtensionFile(tree.Path() + "/" + c.name), c.taken) << c.name;
  }
  EXPECT_FALSE(IsExtensionFile(tree.Path() + "/Qzt_fehlt.exe"));
}

class ExtensionCallState : public ::testing::Test {
 protected:
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

TEST_F(ExtensionCallState, TheCallersStateComesBackAfterAThrownFault) {
  struct Case {
    bool withStop;
    bool stopAfter;
  };
  for (const Case& c : std::vector<Case>{{true, true}, {false, false}}) {
    RunState& run = qz::Run();
    run.gRunning = false;
    run.gOutsideCall = false;
    run.gCurLine = 7;
    run.gStop = true;
    try {
      ExtensionCallScope scope(c.withStop);
      run.gRunning = true;
      run.gOutsideCall = true;
      run.gCurLine = 99;
      run.gStop = false;
      throw std::runtime_error("Fehler in der Erweiterung");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(run.gRunning);
    EXPECT_FALSE(run.gOutsideCall);
    EXPECT_EQ(run.gCurLine, 7);
    EXPECT_EQ(run.gStop, c.stopAfter) << "with stop " << c.withStop;
  }
}

// A manager over lines built here, in a runtime with every service registered.
class ExtensionManager : public ::testing::Test {
 protected:
  ExtensionManager() {
    RegisterAll();
    CreateCurrentScript();
  }

  void AddLabel(const std::string& name) {
    clScriptLine& line = manager_.QztContext().AddLine();
    line.Command = kLabelCommand;
    line.SetOption(" ", name);
  }
  // Return with a value (the read routine's result).
  void AddReturn(const std::string& value) {
    clScriptLine& line = manager_.QztContext().AddLine();
    line.Command = kReturnCommand;
    line.SetOption("A", value);
  }
  void AddObject(const std::string& name, const std::string& version,
                 const std::string& derivedFrom = {}, const std::string& stop = {}) {
    AddLabel(derivedFrom.empty() ? "Objekt(" + name + ")_Start"
                                 : "Objekt(" + name + ")_Start(Abgeleitet von:" + derivedFrom + ")");
    AddLabel(name + "_!Version_Lesen");
    AddReturn(version);
    AddLabel(name + "_Wert_Lesen");
    AddReturn("42");
    AddLabel(name + "_!Stopp_Lesen");
    AddReturn(stop);
    AddLabel(name + "_Stand_Schreiben");
    clScriptLine& assign = manager_.QztContext().AddLine();
    assign.Command = kAssignCommand;
    assign.SetOption(" ", "[Stand_Wert]");
    assign.SetOption("=", "stand");
    AddReturn("");
    AddLabel("Objekt(" + name + ")_Ende");
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  clXtension manager_;
};

TEST_F(ExtensionManager, NamesFollowTheirFirstLabelOnceEach) {
  AddLabel(">>Dateiname: /a/Qzt_Eins.qz4");
  AddObject("Zwei", "2");
  AddObject("Eins", "1");
  AddLabel(">>Dateiname: /a/Qzt_Doppelt.qz4");
  AddObject("ZWEI", "9");
  AddObject("Abgeleitet", "3", "Eins");
  manager_.Initialize(false);
  const std::vector<std::string> expected = {"Zwei", "Eins", "Abgeleitet"};
  EXPECT_EQ(manager_.GetXTensionNames(), expected);
  for (const char* name : {"Zwei", "eins", "Abgeleitet"}) {
    EXPECT_TRUE(manager_.Exists(name)) << name;
  }
  EXPECT_FALSE(manager_.Exists("Fehlt"));
  EXPECT_FALSE(qz::Run().gRunning);
}

TEST_F(ExtensionManager, AnEmptyContextAnswersNothing) {
  manager_.Initialize(false);
  EXPECT_TRUE(manager_.GetXTensionNames().empty());
  EXPECT_EQ(manager_.CallProp("Gruss", "!Version"), "");
  EXPECT_EQ(manager_.DoSubst("Gruss", "", "Wert"), "");
  EXPECT_FALSE(manager_.SetProp("Gruss", "", "Wert", "1"));
  EXPECT_FALSE(manager_.StopAll());
}

TEST_F(ExtensionManager, ParameterBitsLoadExpandAndReturn) {
  AddObject("Gruss", "1.5");
  manager_.Initialize(false);
  CurrentScript().Variables->SetVar("wer", "Welt");
  clVariablen sent;
  sent.SetValue("Name", "[wer]");
  const std::string serial = sent.Serialized();
  struct Case {
    int bits;
    std::string property;
    std::string result;  // "=" stands for the parameters' serial form after the call
  };
  clVariablen expanded;
  expanded.SetValue("Name", "Welt");
  const std::vector<Case> cases = {
      {paras::kLoad, "Wert", "42"},
      {paras::kLoad | paras::kReturn, "Wert", serial},
      {paras::kLoad | paras::kExpand | paras::kReturn, "Wert", expanded.Serialized()},
      {paras::kLoad, "Fehlt", ""},
      {paras::kLoad | paras::kReturn, "Fehlt", serial},
  };
  for (const Case& c : cases) {
    bool valid = true;
    EXPECT_EQ(manager_.CallProp("Gruss", c.property, serial, c.bits, valid), c.result)
        << c.bits << " " << c.property;
  }
  // An outer command's parameters survive an inner one.
  manager_.ParameterObject().SetValue("aussen", "1");
  manager_.CallProp("Gruss", "Wert", serial, paras::kLoad);
  EXPECT_EQ(manager_.ParameterObject().GetValue("aussen"), "1");
  EXPECT_FALSE(manager_.ParameterObject().KeyExists("Name"));
}

TEST_F(ExtensionManager, EmptyVersionsAreAskedAgain) {
  AddObject("Leer", "[stand]");
  manager_.Initialize(false);
  EXPECT_EQ(manager_.GetVersion("Leer"), "");
  // Once the routine gives a value, that value is cached for good.
  EXPECT_TRUE(manager_.SetProp("Leer", "", "Stand", "7"));
  EXPECT_EQ(manager_.GetVersion("Leer"), "7");
  EXPECT_TRUE(manager_.SetProp("Leer", "", "Stand", "8"));
  EXPECT_EQ(manager_.GetVersion("Leer"), "7");
  EXPECT_EQ(manager_.DoSubst("Leer", "", "Wert"), "42");
  EXPECT_FALSE(qz::Run().gRunning);
}

TEST_F(ExtensionManager, StopAllIsTrueWhenAnyStopRoutineGivesANonZeroNumber) {
  struct Case {
    std::string first;
    std::string second;
    bool stopped;
  };
  const std::vector<Case> cases = {
      {"", "", false}, {"0", "abc", false}, {"0", "2", true}, {"-1", "", true}, {"1x", "", true},
  };
  for (const Case& c : cases) {
    manager_.QztContext().Reset();
    AddObject("Eins", "1", "", c.first);
    AddObject("Zwei", "2", "", c.second);
    manager_.Initialize(true);
    EXPECT_EQ(manager_.StopAll(), c.stopped) << c.first << "|" << c.second;
  }
}

TEST_F(ExtensionManager, SubstAllValuesExpandsEveryValue) {
  CurrentScript().Variables->SetVar("wer", "Welt");
  clVariablen values;
  values.SetValue("a", "Hallo [wer]");
  values.SetValue("b", "Zeile\xB6zwei");
  values.SetValue("c", "ohne");
  SubstAllValues(values);
  EXPECT_EQ(values.GetValue("a"), "Hallo Welt");
  EXPECT_EQ(values.GetValue("b"), "Zeile\r\nzwei");
  EXPECT_EQ(values.GetValue("c"), "ohne");
}

}  // namespace
}  // namespace qz
