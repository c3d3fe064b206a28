// Every step of the program end runs even when the one before failed: a failure
// is only reported on stderr, because the process is about to end and nothing
// else could still show it.
#include "core/run/program_end.h"

#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "core/run/lifecycle.h"
#include "core/run/run_preparation.h"
#include "core/state/exit_code.h"
#include "model/script/script_state.h"
#include "platform/process_end.h"
#include "platform/raw_command_line.h"
#include "services/extension_service.h"
#include "services/media_service.h"
#include "services/system_service.h"
#include "services/window_service.h"

namespace qz {
namespace {

constexpr const char* kKeepExitCodeOption = "/++";

template <class Step>
void IgnoringFailure(Step&& step) {
  try {
    step();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "quazor: program end: %s\n", failure.what());
  }
}

void RunAllIgnoringFailures(const std::vector<std::function<void()>>& steps) {
  for (const std::function<void()>& step : steps) IgnoringFailure(step);
}

int ProcessExitCode() {
  if (RawCommandLine().find(kKeepExitCodeOption) != std::string::npos) return 0;
  return Rt().Get<ExitCodeState>().gExitCode;
}

}  // namespace

ProgramEndState& ProgramEnd() { return Rt().Get<ProgramEndState>(); }

void QuitProgram(int16_t QuitMode) {
  ProgramEndState& end = ProgramEnd();
  if (end.quitting) return;
  end.quitting = true;
  IgnoringFailure([QuitMode] { StopRun(QuitMode); });
  IgnoringFailure(Windows().UnloadServiceWindow);
  IgnoringFailure(Extensions().PluginsStopAll);
  IgnoringFailure(Windows().CloseAllViews);
  IgnoringFailure(Media().StopAllMedia);
  IgnoringFailure(Media().CloseVideo);
  IgnoringFailure(ResetMousePointer);
  RunAllIgnoringFailures(Lifecycle().onQuitProgram);
  EndProgram();
}

void EndProgram() {
  IgnoringFailure(System().TermCardsDll);
  IgnoringFailure(System().UnhookAllForms);
  IgnoringFailure([] { CurrentScript().Reset(); });
  IgnoringFailure(System().CloseComPort);
  IgnoringFailure(ResetMousePointer);
  IgnoringFailure(Windows().UnloadServiceWindow);
  IgnoringFailure(Extensions().PluginsReset);
  IgnoringFailure([] { Extensions().FreeAllDlls(-1); });
  RunAllIgnoringFailures(Lifecycle().onEndProgram);
  EndProcessNow(ProcessExitCode());
}

void EndProcessNow(int exitCode) {
  if (ProgramEnd().endProcess) ProgramEnd().endProcess(exitCode);
  EndProcess(exitCode);
}

void ResetMousePointer() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace qz
