#include "core/run/install_interpreter_hooks.h"

#include "core/errors/error_report.h"
#include "core/run/program_end.h"
#include "core/state/exit_code.h"
#include "core/substitution/prepared_text.h"
#include "core/substitution/substitution.h"
#include "model/script/interpreter_hooks.h"

namespace qz {
namespace {

constexpr int32_t kFailedExitCode = 1;

void ReportDuplicateLabel(const std::string& label) {
  ReportScriptError("Marke '" + label + "' doppelt", "Doppelte Marke", 0, true, 0, "", true);
}

void MarkFailed() {
  int32_t& exitCode = CurrentState<ExitCodeState>().gExitCode;
  if (exitCode == 0) exitCode = kFailedExitCode;
}

[[noreturn]] void QuitAfterFailure(int16_t QuitMode) {
  MarkFailed();
  QuitProgram(QuitMode);
}

// A script refused by the reader did not run: the end says so, like every
// other failed load.
[[noreturn]] void EndAfterRefusal() {
  MarkFailed();
  EndProgram();
}

}  // namespace

void InstallInterpreterHooks() {
  InterpreterHooks& hooks = Interpreter();
  hooks.Prepare = PrepareText;
  hooks.Expand = ExpandPrepared;
  hooks.ReportDuplicateLabel = ReportDuplicateLabel;
  hooks.EndProgram = EndAfterRefusal;
  hooks.QuitAfterFailure = QuitAfterFailure;
}

}  // namespace qz
