// Every step of the program end runs even when the one before failed: a failure
// is only reported on stderr, because the process is about to end and nothing
// else could still show it.
#include "core/run/program_end.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "core/run/lifecycle.h"
#include "core/run/run_display.h"
#include "core/run/run_preparation.h"
#include "core/state/exit_code.h"
#include "model/script/script_state.h"
#include "platform/process/process_end.h"
#include "platform/process/raw_command_line.h"
#include "services/extension_service.h"
#include "services/media_service.h"
#include "services/system_service.h"
#include "services/window_service.h"

namespace qz {
namespace {

using Step = std::function<void()>;

constexpr const char* kKeepExitCodeOption = "/++";

void IgnoringFailure(const Step& step) {
  try {
    step();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "quazor: program end: %s\n", failure.what());
  }
}

int ProcessExitCode() {
  if (RawCommandLine().find(kKeepExitCodeOption) != std::string::npos) return 0;
  return CurrentState<ExitCodeState>().gExitCode;
}

// The steps of EndProgram. Services are looked up when a step runs, not before.
void AddEndSteps(std::deque<Step>& steps) {
  const std::vector<Step> own = {
      [] { System().TermCardsDll(); },
      [] { System().UnhookAllForms(); },
      [] { CurrentScript().Reset(); },
      [] { System().CloseComPort(); },
      ResetMousePointer,
      [] { Windows().UnloadServiceWindow(); },
      [] { Extensions().PluginsReset(); },
      [] { Extensions().FreeAllDlls(-1); },
  };
  steps.insert(steps.end(), own.begin(), own.end());
  const std::vector<Step>& hooks = Lifecycle().onEndProgram;
  steps.insert(steps.end(), hooks.begin(), hooks.end());
}

// The steps of QuitProgram, which EndProgram's follow. The abort label is a step
// of its own, so an end asked for from inside it still takes the run down.
void AddQuitSteps(std::deque<Step>& steps, int16_t QuitMode) {
  const std::vector<Step> own = {
      [QuitMode] { StopRunAbortLabel(QuitMode); },
      StopRunRelease,
      [] { Windows().UnloadServiceWindow(); },
      [] { Extensions().PluginsStopAll(); },
      [] { Windows().CloseAllViews(); },
      [] { Media().StopAllMedia(); },
      [] { Media().CloseVideo(); },
      ResetMousePointer,
  };
  steps.insert(steps.end(), own.begin(), own.end());
  const std::vector<Step>& hooks = Lifecycle().onQuitProgram;
  steps.insert(steps.end(), hooks.begin(), hooks.end());
}

// Runs the steps of the end under way that have not begun, then ends the process.
[[noreturn]] void FinishEnd() {
  std::deque<Step>& pending = ProgramEnd().pending;
  while (!pending.empty()) {
    const Step step = std::move(pending.front());
    pending.pop_front();
    IgnoringFailure(step);
  }
  EndProcessNow(ProcessExitCode());
}

}  // namespace

ProgramEndState& ProgramEnd() { return CurrentState<ProgramEndState>(); }

void QuitProgram(int16_t QuitMode) {
  ProgramEndState& end = ProgramEnd();
  if (!end.quitting) {
    end.quitting = true;
    AddQuitSteps(end.pending, QuitMode);
    AddEndSteps(end.pending);
  }
  FinishEnd();
}

void EndProgram() {
  ProgramEndState& end = ProgramEnd();
  if (!end.quitting) {
    end.quitting = true;
    AddEndSteps(end.pending);
  }
  FinishEnd();
}

void EndProcessNow(int exitCode) {
  if (ProgramEnd().endProcess) ProgramEnd().endProcess(exitCode);
  EndProcess(exitCode);
}

void ResetMousePointer() { RunDisplay().resetMousePointer(); }

}  // namespace qz
