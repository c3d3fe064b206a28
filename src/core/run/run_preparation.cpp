#include "core/run/run_preparation.h"

#include <cstdlib>

#include "core/calls/label_calls.h"
#include "core/errors/last_error.h"
#include "core/run/dispatch.h"
#include "core/run/lifecycle.h"
#include "core/run/program_end.h"
#include "core/run/return_stack.h"
#include "core/run/run_display.h"
#include "core/run/script_loading.h"
#include "core/state/app_object.h"
#include "model/codecs/code.h"
#include "model/script/command_numbers.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "platform/app/display_gate.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"
#include "platform/files/paths.h"
#include "platform/random_numbers.h"
#include "platform/text/number.h"
#include "services/extension_service.h"
#include "services/media_service.h"
#include "services/system_service.h"
#include "services/window_service.h"

namespace qz {
namespace {

constexpr int16_t kPluginCommandsWhileRegistering = 999;

// A step may register more (loading the display's parts does): they run too,
// and each step is run from a copy, as the list may move meanwhile.
void RunAll(const std::vector<std::function<void()>>& steps) {
  for (size_t index = 0; index < steps.size(); ++index) {
    const std::function<void()> step = steps[index];
    step();
  }
}

void ResetRunFlags() {
  RunState& run = Run();
  run.gRunning = true;
  run.gQueryMode = false;
  run.gNoDoEvents = false;
  Preparation().gNoRescan = false;
  run.gStop = false;
}

// A line of the sound command with T or N sends MIDI messages.
bool PlaysMidi(const clScriptContext& script) {
  for (int32_t index = 1; index <= script.LineCount(); ++index) {
    const clScriptLine& line = *script.Cmd(index);
    if (line.Command == kSoundCommand && (line.OptionPresent("T") || line.OptionPresent("N")))
      return true;
  }
  return false;
}

void InstallSystemHooks(const clScriptContext& script) {
  if (script.SysKeyPressLabelExists) System().InstallKeyboardHook();
  if (script.SysMouseLabelExists) System().InstallMouseHook();
  if (script.SysClipLabelExists) System().InstallClipboardViewer();
}

// "'name', " for each extension and "Nr. 'n', " for each plug-in command the
// script uses but the system lacks, each named once.
std::string MissingComponents(clScriptContext& script) {
  std::string list;
  const auto note = [&list](const std::string& prefix, const std::string& name) {
    if (list.find("'" + name + "'") == std::string::npos) list += prefix + "'" + name + "', ";
  };
  for (int32_t index = 1; index <= script.LineCount(); ++index) {
    const clScriptLine& line = *script.Cmd(index);
    if (line.Command == kExtensionCommand) {
      const std::string name = line.GetOption("F");
      if (!Extensions().ExtensionExists(name)) note("", name);
    } else if (line.Command > kLastBuiltinCommand && !Extensions().PluginExists(line.Command)) {
      note("Nr. ", std::to_string(line.Command));
    }
  }
  return list;
}

// The box of missing components; Cancel ends the program.
void OfferToRunWithoutMissing(clScriptContext& script) {
  std::string list = MissingComponents(script);
  if (list.empty()) return;
  list.resize(list.size() - 2);
  const std::string text = "Das System kann erforderliche PlugIns nicht finden:\r\n" + list +
                           "\r\nDas Skript kann daher nicht vollst\xE4ndig laufen.\r\n"
                           "Bitte wenden Sie sich an den Programmhersteller.";
  if (MessageBox(text, "Fehlende Komponenten", mb::kIconWarning | mb::kOkCancel) ==
      mb::kAnswerCancel) {
    QuitProgram(quitmode::kByScript);
  }
}

int16_t ToInt16(const std::string& value) {
  if (!IsNumeric(value)) RaiseError(err::kTypeMismatch);
  const std::optional<int16_t> number = RoundToInt16(StrToNumber(value));
  if (!number) RaiseError(err::kOverflow);
  return *number;
}

void ApplyRunOption(char option, const std::string& value) {
  clScriptContext& script = CurrentScript();
  switch (option) {
    case 'J':
      script.ShowErrors = true;
      break;
    case 'N':
      script.ShowErrors = false;
      break;
    case 'S':
      LastError().Answer = -1;
      break;
    case 'L':
      script.ErrorLabel = value;
      break;
    case 'B':
      script.ImageError = ToInt16(value);
      break;
    case 'X':
      Run().gNoDoEvents = true;
      break;
    case 'R':
      Preparation().gNoRescan = true;
      break;
    default:
      break;
  }
}

}  // namespace

void InitIniDir() { Preparation().gIniDir.clear(); }

void InitRuntime() {
  PreparationState& preparation = Preparation();
  preparation.gAppPath = ToScriptPath(ProgramFolder());
  InitAppObject();
  CurrentScript().InitVars();
  Extensions().InitDllCall();
  int32_t unused = 0;
  ReturnStack(stackop::kClear, unused);
  // The screen is the display's: a display that starts later gives it then.
  WhenDisplayStarts([] { RunDisplay().takeScreenMetrics(); });
  Extensions().LoadExtensionScripts();
  NewMacroContext();
  InitIniDir();
  preparation.gIniFile = preparation.gIniDir + "Quazor4.INI";
}

void InitPlugins() {
  Windows().LoadServiceWindow();
  Preparation().gPluginCmdMax = kPluginCommandsWhileRegistering;
  Extensions().InitPlugins();
}

void PrepareRun() {
  clScriptContext& script = CurrentScript();
  SeedRandomFromClock();
  RefreshLocaleMarks();
  RenewCode();
  // First, so the sound font loads while the rest is made ready; parts this
  // loads add their steps of the run's start before these run.
  if (PlaysMidi(script)) Media().PrepareMidi();
  RunAll(Lifecycle().onPrepareRun);
  ResetRunFlags();
  Windows().LoadServiceWindow();
  int32_t unused = 0;
  ReturnStack(stackop::kClear, unused);
  LastError() = LastErrorRecord{};
  script.ErrorLabel = kDefaultErrorLabel;
  Run().gEndReason = 0;
  Extensions().ClearDllSignatures();
  script.LastIRName.clear();
  script.PreCompile();
  Windows().ClearServicePicture();
  Windows().RemoveAllBalloons();
  Extensions().PluginsInitAll();
  Extensions().ExtensionsPrepareToRun();
  InstallSystemHooks(script);
  OfferToRunWithoutMissing(script);
}

void StopRun(int16_t Mode) {
  StopRunAbortLabel(Mode);
  StopRunRelease();
}

void StopRunAbortLabel(int16_t Mode) {
  ResetMousePointer();
  if (Mode != quitmode::kUserAbort) return;
  PreparationState& preparation = Preparation();
  int16_t labelMode = 1;
  if (preparation.CallEventLabel) {
    preparation.CallEventLabel("Programm_Abbruch", labelMode, false);
  } else {
    CallEventLabel("Programm_Abbruch", labelMode, false);
  }
}

void StopRunRelease() {
  RunAll(Lifecycle().onStopRun);
  Extensions().ExtensionsStopAll();
  CurrentScript().StopRunmode();
  Media().ReleaseCapture();
  System().RemoveKeyboardHook();
  System().RemoveMouseHook();
  System().RemoveClipboardViewer();
  System().UnregisterShellNotify();
  Windows().RemoveAllTrayIcons();
  RunState& run = Run();
  run.gRunning = false;
  run.gStop = true;
  System().CloseComPort();
}

int RunOptionsCmd(clScriptLine& Line) {
  LastError().Answer = 0;
  Run().gNoDoEvents = false;
  Preparation().gNoRescan = false;
  CurrentScript().ErrorLabel = kDefaultErrorLabel;
  int32_t index = 0;
  std::string name;
  std::string value;
  while (Line.GetNextOption(index, name, value, true)) {
    if (!name.empty()) ApplyRunOption(name[0], value);
  }
  return 0;
}

void RegisterRunOptions() { Dispatch().commands[kRunOptionsCommand] = RunOptionsCmd; }

}  // namespace qz
