#include "core/run/install_interpreter_hooks.h"

#include "core/errors/error_report.h"
#include "core/run/program_end.h"
#include "core/substitution/prepared_text.h"
#include "core/substitution/substitution.h"
#include "model/script/interpreter_hooks.h"

namespace qz {
namespace {

void ReportDuplicateLabel(const std::string& label) {
  ReportScriptError("Marke '" + label + "' doppelt", "Doppelte Marke", 0, true, 0, "", true);
}

}  // namespace

void InstallInterpreterHooks() {
  InterpreterHooks& hooks = Interpreter();
  hooks.Prepare = PrepareText;
  hooks.Expand = ExpandPrepared;
  hooks.ReportDuplicateLabel = ReportDuplicateLabel;
  hooks.EndProgram = [] { EndProgram(); };
  hooks.QuitProgram = [](int16_t QuitMode) { QuitProgram(QuitMode); };
}

}  // namespace qz
