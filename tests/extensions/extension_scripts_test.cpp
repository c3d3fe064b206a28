// The extension manager inside a fresh runtime: the names the labels declare,
// which files the scan takes, the run state every call gives back, the
// parameter handling of a property call, the property cache and the expansion
// of parameter values.
#include "extensions/extension_scripts/xtension.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/calls/label_calls.h"
#include "core/objects/qz_object.h"
#include "core/objects/script_objects.h"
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
  // A routine that appends the mark and a ";" to the trace variable "spur" of
  // the main script, so a test sees which routines ran, in which order.
  void AddTracing(const std::string& label, const std::string& mark) {
    AddLabel(label);
    clScriptLine& assign = manager_.QztContext().AddLine();
    assign.Command = kAssignCommand;
    assign.SetOption(" ", "[Qz.HAUPTVARIABLEN.spur]" + mark + ";");
    assign.SetOption("=", "HAUPTVARIABLEN.spur");
    AddReturn("");
  }
  // An object whose "!Stopp", release and "Anstoss" routines leave marks; only
  // objects given withAnstoss have the "Anstoss" routine.
  void AddTracedObject(const std::string& name, bool withAnstoss) {
    AddLabel("Objekt(" + name + ")_Start");
    AddTracing(name + "_!Stopp_Lesen", name + " !Stopp");
    AddTracing(name + "_Stopp", name + " frei");
    if (withAnstoss) AddTracing("Anstoss", name + " [Qz.MUTTERVARIABLEN.wer]");
    AddLabel("Objekt(" + name + ")_Ende");
  }
  std::string Trace() { return CurrentScript().Variables->GetVar("spur"); }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  // The program's manager, so the categories that ask for it (BEFEHLSPARAMETER)
  // reach this one.
  clXtension& manager_ = *(XtensionManager() = std::make_shared<clXtension>());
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

// Resources and the command read the same routine: the command expands the
// parameters in the caller's context, the resources take them as they stand, so
// a reference in them is expanded only where the extension reads it, with the
// extension's own variables.
TEST_F(ExtensionManager, ResourcesLoadTheParametersWithoutExpandingThem) {
  AddLabel("Objekt(Gruss)_Start");
  AddLabel("Gruss_Start");
  clScriptLine& own = manager_.QztContext().AddLine();
  own.Command = kAssignCommand;
  own.SetOption(" ", "Erweiterung");
  own.SetOption("=", "wer");
  AddReturn("");
  AddLabel("Gruss_!Ressourcen_Lesen");
  AddReturn("[Qz.BEFEHLSPARAMETER.Name]");
  AddLabel("Gruss_!Ausf\xFChren_Lesen");
  AddReturn("[Qz.BEFEHLSPARAMETER.Name]");
  AddLabel("Objekt(Gruss)_Ende");
  manager_.Initialize(false);
  clVarContext& variables = *CurrentScript().Variables;
  variables.SetVar("wer", "Welt");
  variables.SetVar("welche", "Gruss");
  clVariablen sent;
  sent.SetValue("Name", "Hallo [wer]");
  struct Case {
    std::string extension;  // option F as written
    std::string mainParameter;
    std::string resources;
    std::string command;
  };
  const std::vector<Case> cases = {
      {"Gruss", sent.Serialized(), "Hallo Erweiterung", "Hallo Welt"},
      {"[welche]", sent.Serialized(), "Hallo Erweiterung", "Hallo Welt"},
      {"Gruss", "kein Parameterformat", "", ""},
      {"Fehlt", sent.Serialized(), "", ""},
      {"", sent.Serialized(), "", ""},
  };
  for (const Case& c : cases) {
    clScriptLine line;
    line.Command = -1;
    line.SetOption("F", c.extension);
    line.SetOption(" ", c.mainParameter);
    EXPECT_EQ(manager_.GetRessources(line), c.resources) << c.extension << " " << c.mainParameter;
    EXPECT_EQ(manager_.Execute(line), c.command) << c.extension << " " << c.mainParameter;
  }
  EXPECT_FALSE(qz::Run().gRunning);
}

// The stop routines and the objects' release routines run also outside a run;
// afterwards nothing of the extensions is left, and files added later are found.
TEST_F(ExtensionManager, ResetStopsReleasesAndEmptiesEverything) {
  AddTracedObject("Eins", false);
  AddTracedObject("Zwei", false);
  manager_.Initialize(false);
  ASSERT_EQ(manager_.GetXTensionNames().size(), 2u);
  manager_.Reset();
  EXPECT_EQ(Trace(), "Eins !Stopp;Zwei !Stopp;Eins frei;Zwei frei;");
  EXPECT_EQ(manager_.QztContext().LineCount(), 0);
  EXPECT_EQ(manager_.QztContext().Titel, "Qztensions");
  EXPECT_TRUE(manager_.GetXTensionNames().empty());
  EXPECT_FALSE(manager_.Exists("Eins"));
  EXPECT_FALSE(qz::Run().gRunning);
  // Nothing is left to stop a second time.
  manager_.Reset();
  EXPECT_EQ(Trace(), "Eins !Stopp;Zwei !Stopp;Eins frei;Zwei frei;");
  AddObject("Drei", "3");
  manager_.Initialize(true);
  EXPECT_EQ(manager_.GetXTensionNames(), std::vector<std::string>{"Drei"});
  EXPECT_EQ(manager_.GetVersion("Drei"), "3");
}

TEST_F(ExtensionManager, InterruptRunsTheLabelInEveryObjectThatHasIt) {
  AddTracedObject("Eins", true);
  AddTracedObject("Zwei", false);
  AddTracedObject("Drei", true);
  manager_.Initialize(false);
  CurrentScript().Variables->SetVar("wer", "Welt");
  struct Case {
    bool running;
    std::string label;
    bool found;
    std::string trace;
  };
  const std::vector<Case> cases = {
      {false, "Anstoss", true, "Eins Welt;Drei Welt;"},
      {true, "ANSTOSS", true, "Eins Welt;Drei Welt;"},
      {true, "Fehlt", false, ""},
      {false, "", false, ""},
  };
  for (const Case& c : cases) {
    RunState& run = qz::Run();
    run.gRunning = c.running;
    run.gMainState.Mode = c.running ? 1 : 0;
    run.gOutsideCall = false;
    run.gCurLine = 5;
    CurrentScript().Variables->SetVar("spur", "");
    EXPECT_EQ(manager_.Interrupt(c.label, eventmode::kEvent), c.found) << c.label;
    EXPECT_EQ(Trace(), c.trace) << c.label << " running " << c.running;
    EXPECT_EQ(run.gRunning, c.running);
    EXPECT_FALSE(run.gOutsideCall);
    EXPECT_EQ(run.gCurLine, 5);
  }
  // The objects' links to the caller end with the call.
  for (std::string name : {"Eins", "Drei"}) {
    std::string property;
    const std::shared_ptr<clQZObject> object =
        GetObjClass(manager_.QztContext(), name, property);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->cSContext->ParentContext, nullptr) << name;
  }
  qz::Run().gRunning = false;
  qz::Run().gMainState.Mode = 0;
}

}  // namespace
}  // namespace qz
