#pragma once
// The routines that frame a run: InitRuntime sets up the process-wide services
// once at program start, InitPlugins loads the plug-ins, PrepareRun resets the
// run state when the main run starts, StopRun takes everything down when the
// program ends. RunOptionsCmd (command 25) changes how errors are handled and how
// the run loop behaves.
//
// The neighbours are reached through their services (services/); what they reset at run preparation
// and stop (system-state record, event filter, read-file state, COM and media
// objects, ...) they register in Lifecycle().onPrepareRun and Lifecycle().onStopRun.
#include <cstdint>
#include <functional>
#include <string>

#include "core/run/lifecycle.h"
#include "model/script/command_numbers.h"
#include "platform/runtime.h"

namespace qz {

class clScriptLine;
struct Services;

struct PreparationState {
  std::string gAppPath;       // the program's folder (script path, trailing "/")
  std::string gIniDir;        // folder prefix of the default INI file: empty
  std::string gIniFile;       // the default INI file "Quazor4.INI" (in the Windows folder)
  int16_t gPluginCmdMax = 0;  // the highest command number given to a plug-in
  bool gNoRescan = false;     // run option R: inserted values are not scanned again
  // Runs a label of the current script as an event routine (true when it ran).
  // StopRun runs "Programm_Abbruch" through it; empty: through CallEventLabel.
  std::function<bool(const std::string& label, int16_t& mode, bool restartAllowed)> CallEventLabel;
};

// Inline: the substitution asks for it on every read of a variable.
inline PreparationState& Preparation() { return CurrentState<PreparationState>(); }

// The command number of the run options.
// The label a script error runs unless the script names another.
inline constexpr const char* kDefaultErrorLabel = "Laufzeitfehler";

// Once at program start, before the script is found.
void InitRuntime();
// Sets the folder prefix of the default INI file name (empty).
void InitIniDir();
// Loads the service window and lets the plug-in service create the manager and
// register the installed plug-ins after the built-in commands; that service
// leaves the highest number it gave in gPluginCmdMax.
void InitPlugins();
// At the start of the main run. Failures are not caught here: a failing step ends
// it early and the caller goes on. Cancel in the box of missing components ends
// the program.
void PrepareRun();
// At program end. Mode 1 (a user abort) runs the label "Programm_Abbruch" first.
// Failures are not caught here either. The program end runs its two parts as
// steps of their own: the mouse pointer and the abort label, then the release of
// extensions, hooks, tray icons and serial port with the stop flag.
void StopRun(int16_t Mode);
void StopRunAbortLabel(int16_t Mode);
void StopRunRelease();
// Command 25. Returns 0.
int RunOptionsCmd(clScriptLine& Line);

// Registers RunOptionsCmd as command 25.
void RegisterRunOptions();

}  // namespace qz
