// Run preparation, stop and run options: what a run starts and ends with, the
// hooks that labels ask for, the box of missing components, and command 25.
#include "core/run/run_preparation.h"

#include <gtest/gtest.h>

#include "core/errors/last_error.h"
#include "core/run/dispatch.h"
#include "core/run/lifecycle.h"
#include "core/run/return_stack.h"
#include "core/run/run_display.h"
#include "model/script/run_state.h"
#include "platform/fault.h"
#include "platform/files/paths.h"
#include "services/extension_service.h"
#include "services/media_service.h"
#include "services/system_service.h"
#include "services/window_service.h"
#include "support/run_fixture.h"

namespace qz::test {
namespace {

class RunPreparation : public RunFixture {
 protected:
  // Counts the calls of a service by name.
  std::function<void()> Counting(const std::string& name) {
    return [this, name] { ++calls_[name]; };
  }
  std::map<std::string, int> calls_;
};

TEST_F(RunPreparation, PrepareRunStartsAFreshRun) {
  RunState& run = qz::Run();
  run.gStop = true;
  run.gEndReason = 7;
  run.gNoDoEvents = true;
  run.gQueryMode = true;
  Preparation().gNoRescan = true;
  int32_t line = 5;
  ReturnStack(stackop::kPush, line);
  LastError().Number = 53;
  CurrentScript().ErrorLabel = "Anders";
  CurrentScript().LastIRName = "Klick";
  Lifecycle().onPrepareRun.push_back(Counting("onPrepareRun"));
  Extensions().PluginsInitAll = Counting("PluginsInitAll");
  Extensions().ExtensionsPrepareToRun = Counting("ExtensionsPrepareToRun");

  PrepareRun();

  EXPECT_TRUE(run.gRunning);
  EXPECT_FALSE(run.gStop);
  EXPECT_EQ(run.gEndReason, 0);
  EXPECT_FALSE(run.gNoDoEvents);
  EXPECT_FALSE(run.gQueryMode);
  EXPECT_FALSE(Preparation().gNoRescan);
  EXPECT_TRUE(ReturnLines().empty());
  EXPECT_EQ(LastError().Number, 0);
  EXPECT_EQ(CurrentScript().ErrorLabel, "Laufzeitfehler");
  EXPECT_EQ(CurrentScript().LastIRName, "");
  EXPECT_EQ(calls_,
            (std::map<std::string, int>{
                {"onPrepareRun", 1}, {"PluginsInitAll", 1}, {"ExtensionsPrepareToRun", 1}}));
}

TEST_F(RunPreparation, InstallsOnlyTheHooksThatTheScriptHasLabelsFor) {
  struct Case {
    std::string label;
    std::string hook;
  };
  const Case cases[] = {{"Start", ""},
                        {"System_Tastendruck", "keyboard"},
                        {"System_Mausaktion", "mouse"},
                        {"System_Clipboard", "clipboard"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FreshRuntime();
    calls_.clear();
    System().InstallKeyboardHook = Counting("keyboard");
    System().InstallMouseHook = Counting("mouse");
    System().InstallClipboardViewer = Counting("clipboard");
    AddLine(19, 0, c.label);
    PrepareRun();
    if (c.hook.empty()) {
      EXPECT_TRUE(calls_.empty());
    } else {
      EXPECT_EQ(calls_, (std::map<std::string, int>{{c.hook, 1}}));
    }
  }
}

TEST_F(RunPreparation, ListsEachMissingComponentOnceAndRunsOnWithOk) {
  Extensions().ExtensionExists = [](const std::string& name) { return name == "Da"; };
  Extensions().PluginExists = [](int command) { return command == 58; };
  AddLine(-1).SetOption("F", "Fehlt");
  AddLine(-1).SetOption("F", "Da");
  AddLine(57);
  AddLine(-1).SetOption("F", "Fehlt");
  AddLine(58);
  AddLine(57);
  AddLine(60);
  Answer({"OK"});
  PrepareRun();
  const std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Fehlende Komponenten");
  EXPECT_EQ(boxes[0].text,
            "Das System kann erforderliche PlugIns nicht finden:\r\n"
            "'Fehlt', Nr. '57', Nr. '60'\r\n"
            "Das Skript kann daher nicht vollst\xC3\xA4ndig laufen.\r\n"
            "Bitte wenden Sie sich an den Programmhersteller.");
  EXPECT_EQ(boxes[0].buttons, "OK|Abbrechen");
  EXPECT_TRUE(qz::Run().gRunning);
}

TEST_F(RunPreparation, CancelInTheBoxOfMissingComponentsEndsTheProgram) {
  AddLine(57);
  Answer({"Abbrechen"});
  try {
    PrepareRun();
    FAIL() << "the program did not end";
  } catch (const ProgramEnded& end) {
    EXPECT_EQ(end.exitCode, 0);
  }
  EXPECT_FALSE(qz::Run().gRunning);
}

TEST_F(RunPreparation, AScriptWithEverythingItNeedsShowsNoBox) {
  AddLine(22);
  AddLine(19, 0, "Start");
  PrepareRun();
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(RunPreparation, StopRunRunsTheAbortLabelOnlyForAUserAbort) {
  for (int16_t mode : {1, -1, 0}) {
    SCOPED_TRACE(mode);
    FreshRuntime();
    std::vector<std::string> labels;
    Preparation().CallEventLabel = [&labels](const std::string& label, int16_t& labelMode,
                                             bool restart) {
      labels.push_back(label + " " + std::to_string(labelMode) + (restart ? " restart" : ""));
      return true;
    };
    StopRun(mode);
    EXPECT_EQ(labels, mode == 1 ? std::vector<std::string>{"Programm_Abbruch 1"}
                                : std::vector<std::string>{});
  }
}

TEST_F(RunPreparation, StopRunTakesTheHooksDownAndStops) {
  qz::Run().gRunning = true;
  for (std::function<void()>* service :
       {&Extensions().ExtensionsStopAll, &Media().ReleaseCapture, &System().RemoveKeyboardHook,
        &System().RemoveMouseHook, &System().RemoveClipboardViewer, &System().UnregisterShellNotify,
        &Windows().RemoveAllTrayIcons, &System().CloseComPort, &RunDisplay().resetMousePointer}) {
    *service = Counting("stop");
  }
  Lifecycle().onStopRun.push_back(Counting("onStopRun"));
  StopRun(-1);
  EXPECT_EQ(calls_, (std::map<std::string, int>{{"stop", 9}, {"onStopRun", 1}}));
  EXPECT_FALSE(qz::Run().gRunning);
  EXPECT_TRUE(qz::Run().gStop);
}

TEST_F(RunPreparation, InitRuntimeSetsTheProgramFolderAndTheDefaultIniFile) {
  Extensions().InitDllCall = Counting("InitDllCall");
  Extensions().LoadExtensionScripts = Counting("LoadExtensionScripts");
  RunDisplay().takeScreenMetrics = Counting("takeScreenMetrics");
  int32_t line = 3;
  ReturnStack(stackop::kPush, line);
  MacroScript().AddLine();
  InitRuntime();
  EXPECT_EQ(Preparation().gAppPath, ToScriptPath(ProgramFolder()));
  EXPECT_EQ(Preparation().gIniFile, "Quazor4.INI");
  EXPECT_TRUE(ReturnLines().empty());
  EXPECT_EQ(MacroScript().LineCount(), 0);
  EXPECT_EQ(calls_,
            (std::map<std::string, int>{
                {"InitDllCall", 1}, {"LoadExtensionScripts", 1}, {"takeScreenMetrics", 1}}));
}

TEST_F(RunPreparation, InitPluginsLoadsTheServiceWindowBeforeThePlugins) {
  std::vector<std::string> order;
  Windows().LoadServiceWindow = [&order] { order.push_back("service window"); };
  Extensions().InitPlugins = [&order] {
    order.push_back("plug-ins " + std::to_string(Preparation().gPluginCmdMax));
    Preparation().gPluginCmdMax = 60;
  };
  InitPlugins();
  EXPECT_EQ(order, (std::vector<std::string>{"service window", "plug-ins 999"}));
  EXPECT_EQ(Preparation().gPluginCmdMax, 60);
}

class RunOptions : public RunFixture {
 protected:
  // Runs command 25 with options given as "name value" texts.
  void Options(std::initializer_list<std::string> options) {
    clScriptLine line;
    line.Command = kRunOptionsCommand;
    for (const std::string& option : options)
      line.SetOption(option.substr(0, 1), option.substr(1), true);
    EXPECT_EQ(RunOptionsCmd(line), 0);
  }
};

TEST_F(RunOptions, EachLineStartsFromTheDefaultsExceptErrorDisplayAndImageErrors) {
  Options({"N", "B5", "S", "X", "R", "LFehlerMarke"});
  EXPECT_FALSE(CurrentScript().ShowErrors);
  EXPECT_EQ(CurrentScript().ImageError, 5);
  EXPECT_EQ(LastError().Answer, -1);
  EXPECT_TRUE(qz::Run().gNoDoEvents);
  EXPECT_TRUE(Preparation().gNoRescan);
  EXPECT_EQ(CurrentScript().ErrorLabel, "FehlerMarke");

  Options({"X"});
  EXPECT_FALSE(CurrentScript().ShowErrors);
  EXPECT_EQ(CurrentScript().ImageError, 5);
  EXPECT_EQ(LastError().Answer, 0);
  EXPECT_TRUE(qz::Run().gNoDoEvents);
  EXPECT_FALSE(Preparation().gNoRescan);
  EXPECT_EQ(CurrentScript().ErrorLabel, "Laufzeitfehler");

  Options({"J", "M", "Z1"});
  EXPECT_TRUE(CurrentScript().ShowErrors);
  EXPECT_FALSE(qz::Run().gNoDoEvents);
}

TEST_F(RunOptions, AnEmptyErrorLabelRunsNoLabel) {
  Options({"L"});
  EXPECT_EQ(CurrentScript().ErrorLabel, "");
}

TEST_F(RunOptions, OptionsApplyInTheirStoredOrder) {
  Options({"N", "J"});
  EXPECT_TRUE(CurrentScript().ShowErrors);
  Options({"J", "N"});
  EXPECT_FALSE(CurrentScript().ShowErrors);
}

TEST_F(RunOptions, AnImageErrorModeThatIsNoSmallNumberFailsTheStep) {
  for (const auto& [value, number] :
       {std::pair<std::string, int>{"abc", err::kTypeMismatch}, {"70000", err::kOverflow}}) {
    SCOPED_TRACE(value);
    try {
      Options({"B" + value});
      FAIL() << "no fault";
    } catch (const ScriptFault& fault) {
      EXPECT_EQ(fault.Number(), number);
    }
  }
}

TEST_F(RunOptions, IsCommand25OnceRegistered) {
  RegisterRunOptions();
  clScriptLine line;
  line.SetOption("N");
  EXPECT_EQ(Dispatch().commands[kRunOptionsCommand](line), 0);
  EXPECT_FALSE(CurrentScript().ShowErrors);
}

}  // namespace
}  // namespace qz::test
