// Every step of the program end runs even when the one before failed: a failure
// is only reported on stderr, because the process is about to end and nothing
// else could still show it.
#include "startup/program_end.h"

#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "interpreter/run_preparation.h"
#include "interpreter/services.h"
#include "platform/process_end.h"
#include "startup/command_line.h"
#include "startup/script_state.h"
#include "sysvars/exit_code.h"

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
  Services& services = Svc();
  IgnoringFailure([QuitMode] { StopRun(QuitMode); });
  IgnoringFailure(services.UnloadServiceWindow);
  IgnoringFailure(services.PluginsStopAll);
  IgnoringFailure(services.CloseAllViews);
  IgnoringFailure(services.StopAllMedia);
  IgnoringFailure(services.CloseVideo);
  IgnoringFailure(ResetMousePointer);
  RunAllIgnoringFailures(services.onQuitProgram);
  EndProgram();
}

void EndProgram() {
  Services& services = Svc();
  IgnoringFailure(services.TermCardsDll);
  IgnoringFailure(services.UnhookAllForms);
  IgnoringFailure([] { CurrentScript().Reset(); });
  IgnoringFailure(services.CloseComPort);
  IgnoringFailure(ResetMousePointer);
  IgnoringFailure(services.UnloadServiceWindow);
  IgnoringFailure(services.PluginsReset);
  IgnoringFailure([&services] { services.FreeAllDlls(-1); });
  RunAllIgnoringFailures(services.onEndProgram);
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

void RunStateHook(const std::string& StateText, int32_t Style) {}

void LineHook(int32_t LineIndex) {}

bool StopHook(int32_t LineIndex, int16_t StopKind) { return false; }

}  // namespace qz
