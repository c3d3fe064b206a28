#include "interpreter/run_preparation.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTime>
#include <cstdlib>

#include "interpreter/command_numbers.h"
#include "interpreter/label_calls.h"
#include "interpreter/last_error.h"
#include "interpreter/return_stack.h"
#include "interpreter/run_state.h"
#include "interpreter/script_loading.h"
#include "interpreter/services.h"
#include "interpreter/units.h"
#include "platform/dialogs.h"
#include "platform/fault.h"
#include "platform/number.h"
#include "platform/paths.h"
#include "startup/code.h"
#include "startup/program_end.h"
#include "startup/script_state.h"

namespace qz {
namespace {

constexpr int16_t kPluginCommandsWhileRegistering = 999;

void RunAll(const std::vector<std::function<void()>>& steps) {
  for (const std::function<void()>& step : steps) step();
}

void SeedRandomFromTimer() {
  std::srand(static_cast<unsigned>(QTime::currentTime().msecsSinceStartOfDay()));
}

void TakeScreenMetrics() {
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  if (screen) SetScreenResolution(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
}

void ResetRunFlags() {
  RunState& run = Run();
  run.gRunning = true;
  run.gQueryMode = false;
  run.gNoDoEvents = false;
  Preparation().gNoRescan = false;
  run.gStop = false;
}

void InstallSystemHooks(const clScriptContext& script) {
  Services& services = Svc();
  if (script.SysKeyPressLabelExists) services.InstallKeyboardHook();
  if (script.SysMouseLabelExists) services.InstallMouseHook();
  if (script.SysClipLabelExists) services.InstallClipboardViewer();
}

// "'name', " for each extension and "Nr. 'n', " for each plug-in command the
// script uses but the system lacks, each named once.
std::string MissingComponents(clScriptContext& script) {
  Services& services = Svc();
  std::string list;
  const auto note = [&list](const std::string& prefix, const std::string& name) {
    if (list.find("'" + name + "'") == std::string::npos) list += prefix + "'" + name + "', ";
  };
  for (int32_t index = 1; index <= script.LineCount(); ++index) {
    const clScriptLine& line = *script.Cmd(index);
    if (line.Command == kExtensionCommand) {
      const std::string name = line.GetOption("F");
      if (!services.ExtensionExists(name)) note("", name);
    } else if (line.Command > kLastBuiltinCommand && !services.PluginExists(line.Command)) {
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
      gLastError().Answer = -1;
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

PreparationState& Preparation() { return Rt().Get<PreparationState>(); }

void InitIniDir() { Preparation().gIniDir.clear(); }

void InitRuntime() {
  PreparationState& preparation = Preparation();
  Services& services = Svc();
  preparation.gAppPath = ToScriptPath(ProgramFolder());
  CurrentScript().InitVars();
  services.InitDllCall();
  int32_t unused = 0;
  ReturnStack(stackop::kClear, unused);
  TakeScreenMetrics();
  services.LoadExtensionScripts();
  NewMacroContext();
  InitIniDir();
  preparation.gIniFile = preparation.gIniDir + "Quazor4.INI";
}

void InitPlugins() {
  Services& services = Svc();
  services.LoadServiceWindow();
  Preparation().gPluginCmdMax = kPluginCommandsWhileRegistering;
  services.InitPlugins();
}

void PrepareRun() {
  Services& services = Svc();
  clScriptContext& script = CurrentScript();
  SeedRandomFromTimer();
  RenewCode();
  RunAll(services.onPrepareRun);
  ResetRunFlags();
  services.LoadServiceWindow();
  int32_t unused = 0;
  ReturnStack(stackop::kClear, unused);
  gLastError() = LastError{};
  script.ErrorLabel = kDefaultErrorLabel;
  Run().gEndReason = 0;
  services.ClearDllSignatures();
  script.LastIRName.clear();
  script.PreCompile();
  services.ClearServicePicture();
  services.RemoveAllBalloons();
  services.PluginsInitAll();
  services.ExtensionsPrepareToRun();
  InstallSystemHooks(script);
  OfferToRunWithoutMissing(script);
}

void StopRun(int16_t Mode) {
  Services& services = Svc();
  ResetMousePointer();
  PreparationState& preparation = Preparation();
  if (Mode == quitmode::kUserAbort) {
    int16_t labelMode = 1;
    if (preparation.CallEventLabel) {
      preparation.CallEventLabel("Programm_Abbruch", labelMode, false);
    } else {
      CallEventLabel("Programm_Abbruch", labelMode, false);
    }
  }
  RunAll(services.onStopRun);
  services.ExtensionsStopAll();
  CurrentScript().StopRunmode();
  services.ReleaseCapture();
  services.RemoveKeyboardHook();
  services.RemoveMouseHook();
  services.RemoveClipboardViewer();
  services.UnregisterShellNotify();
  services.RemoveAllTrayIcons();
  RunState& run = Run();
  run.gRunning = false;
  run.gStop = true;
  services.CloseComPort();
}

int RunOptionsCmd(clScriptLine& Line) {
  gLastError().Answer = 0;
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

void RegisterRunOptions(Services& services) {
  services.commands[kRunOptionsCommand] = RunOptionsCmd;
}

}  // namespace qz
