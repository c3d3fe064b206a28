// The program end: its steps in order, failures that do not stop it, the exit
// code, "/++", further ends asked for while one is under way, and the abort label.
#include "core/run/program_end.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/run/lifecycle.h"
#include "core/run/run_preparation.h"
#include "core/state/exit_code.h"
#include "model/script/run_state.h"
#include "program/command_line.h"
#include "services/extension_service.h"
#include "services/media_service.h"
#include "services/system_service.h"
#include "services/window_service.h"
#include "support/run_fixture.h"

namespace qz::test {
namespace {

class ProgramEndTest : public RunFixture {
 protected:
  // Every release step notes its name; StopRun shows as its last service.
  void RecordSteps() {
    const auto note = [this](std::string name) { return [this, name] { steps_.push_back(name); }; };
    System().CloseComPort = note("CloseComPort");
    Windows().UnloadServiceWindow = note("UnloadServiceWindow");
    Extensions().PluginsStopAll = note("PluginsStopAll");
    Windows().CloseAllViews = note("CloseAllViews");
    Media().StopAllMedia = note("StopAllMedia");
    Media().CloseVideo = note("CloseVideo");
    Lifecycle().onQuitProgram.push_back(note("onQuitProgram"));
    System().TermCardsDll = note("TermCardsDll");
    System().UnhookAllForms = note("UnhookAllForms");
    Extensions().PluginsReset = note("PluginsReset");
    Extensions().FreeAllDlls = [this](int16_t mode) {
      steps_.push_back("FreeAllDlls " + std::to_string(mode));
    };
    Lifecycle().onEndProgram.push_back(note("onEndProgram"));
  }

  // The exit code the process ends with.
  int Quit(int16_t mode) {
    try {
      QuitProgram(mode);
    } catch (const ProgramEnded& end) {
      return end.exitCode;
    }
    ADD_FAILURE() << "QuitProgram returned";
    return -1;
  }

  std::vector<std::string> steps_;
};

TEST_F(ProgramEndTest, RunsItsStepsInOrderAndEndsWithTheScriptsExitCode) {
  RecordSteps();
  CurrentScript().AddLine();
  CurrentState<ExitCodeState>().gExitCode = 3;
  EXPECT_EQ(Quit(quitmode::kByScript), 3);
  EXPECT_EQ(steps_,
            (std::vector<std::string>{"CloseComPort",  // the last step of StopRun
                                      "UnloadServiceWindow", "PluginsStopAll", "CloseAllViews",
                                      "StopAllMedia", "CloseVideo", "onQuitProgram", "TermCardsDll",
                                      "UnhookAllForms", "CloseComPort", "UnloadServiceWindow",
                                      "PluginsReset", "FreeAllDlls -1", "onEndProgram"}));
  EXPECT_EQ(CurrentScript().LineCount(), 0);
  EXPECT_FALSE(qz::Run().gRunning);
  EXPECT_TRUE(qz::Run().gStop);
}

TEST_F(ProgramEndTest, AFailingStepDoesNotStopTheOthers) {
  RecordSteps();
  Extensions().PluginsStopAll = [] { throw std::runtime_error("Plug-in h\xE4ngt"); };
  System().RemoveKeyboardHook = [] { throw std::runtime_error("kein Hook"); };
  System().TermCardsDll = [] { throw std::runtime_error("keine Karten"); };
  CurrentState<ExitCodeState>().gExitCode = 4;
  EXPECT_EQ(Quit(quitmode::kByScript), 4);
  // StopRun itself ends at its failing step (its CloseComPort is not reached);
  // every step after it runs, except the two that failed.
  EXPECT_EQ(steps_, (std::vector<std::string>{
                        "UnloadServiceWindow", "CloseAllViews", "StopAllMedia", "CloseVideo",
                        "onQuitProgram", "UnhookAllForms", "CloseComPort", "UnloadServiceWindow",
                        "PluginsReset", "FreeAllDlls -1", "onEndProgram"}));
}

TEST_F(ProgramEndTest, PlusPlusOnTheCommandLineEndsWithoutTheScriptsExitCode) {
  CurrentState<ExitCodeState>().gExitCode = 3;
  RawCommandLine() = "skript.qz4 a/++b";
  EXPECT_EQ(Quit(quitmode::kByScript), 0);
}

TEST_F(ProgramEndTest, ASecondEndWhileOneIsUnderWayFinishesItAndNeverReturns) {
  RecordSteps();
  int nestedReturned = 0;
  // The first end's abort label asks for an end, as an end command in
  // "Programm_Abbruch" does: the steps after the label run once each.
  Preparation().CallEventLabel = [this, &nestedReturned](const std::string& label, int16_t&, bool) {
    steps_.push_back(label);
    QuitProgram(quitmode::kByScript);
    ++nestedReturned;
    return true;
  };
  CurrentState<ExitCodeState>().gExitCode = 6;
  EXPECT_EQ(Quit(quitmode::kUserAbort), 6);
  EXPECT_EQ(nestedReturned, 0);
  EXPECT_EQ(steps_, (std::vector<std::string>{
                        "Programm_Abbruch", "CloseComPort", "UnloadServiceWindow", "PluginsStopAll",
                        "CloseAllViews", "StopAllMedia", "CloseVideo", "onQuitProgram",
                        "TermCardsDll", "UnhookAllForms", "CloseComPort", "UnloadServiceWindow",
                        "PluginsReset", "FreeAllDlls -1", "onEndProgram"}));
  EXPECT_TRUE(qz::Run().gStop);
}

TEST_F(ProgramEndTest, AnEndAskedForInALaterStepSkipsOnlyTheStepsBegun) {
  RecordSteps();
  Lifecycle().onQuitProgram.push_back([] { QuitProgram(quitmode::kUserAbort); });
  Lifecycle().onQuitProgram.push_back([this] { steps_.push_back("after"); });
  System().UnhookAllForms = [] { EndProgram(); };
  EXPECT_EQ(Quit(quitmode::kByScript), 0);
  EXPECT_EQ(steps_, (std::vector<std::string>{"CloseComPort", "UnloadServiceWindow",
                                              "PluginsStopAll", "CloseAllViews", "StopAllMedia",
                                              "CloseVideo", "onQuitProgram", "after",
                                              "TermCardsDll", "CloseComPort", "UnloadServiceWindow",
                                              "PluginsReset", "FreeAllDlls -1", "onEndProgram"}));
}

TEST_F(ProgramEndTest, OnlyAUserAbortRunsTheAbortLabel) {
  for (int16_t mode : {quitmode::kUserAbort, quitmode::kByScript, quitmode::kLeftLoop}) {
    SCOPED_TRACE(mode);
    FreshRuntime();
    int abortLabels = 0;
    Preparation().CallEventLabel = [&abortLabels](const std::string& label, int16_t&, bool) {
      abortLabels += label == "Programm_Abbruch";
      return true;
    };
    Quit(mode);
    EXPECT_EQ(abortLabels, mode == quitmode::kUserAbort ? 1 : 0);
  }
}

TEST_F(ProgramEndTest, EndsFromANestedRunToo) {
  CurrentState<ExitCodeState>().gExitCode = 9;
  Record(22, [] {
    int32_t start = 3;
    int16_t mode = runmode::kSubroutine;
    RunScript(start, mode);
  });
  Record(5, [] { QuitProgram(quitmode::kByScript); });
  AddLine(22);
  AddLine(22);
  AddLine(5);  // the routine ends the program
  AddLine(22);
  EXPECT_EQ(RunFrom(1), 9);
  EXPECT_EQ(executed_, (std::vector<int32_t>{1, 3}));
}

}  // namespace
}  // namespace qz::test
