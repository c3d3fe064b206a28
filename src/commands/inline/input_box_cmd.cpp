// The input box (10) and the dialog-service input box behind Windows().InputDialog.
// The box is modal, so event routines may run while it is open; the command puts
// the program counter back afterwards (the full 32-bit line index).
#include <memory>
#include <optional>
#include <string>

#include "commands/inline/inline_commands.h"
#include "core/run/program_end.h"
#include "core/state/sys_state.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "platform/dialogs/default_pointer.h"
#include "platform/dialogs/dialogs.h"
#include "services/window_service.h"

namespace qz {

int InputBoxCmd(clScriptLine& line) {
  RunState& run = Run();
  const std::string name = line.GetOption("=", true);
  std::string answer = line.GetOption("\xAE", true);
  int16_t flags = inputflag::kCancelGivesTilde | inputflag::kEmptyAccepted;
  if (line.OptionPresent("P")) flags |= inputflag::kPassword;
  {
    DefaultPointer pointer;
    const int32_t interruptedLine = run.gCurLine;
    std::string title = line.GetOption("U", true);
    if (title.empty()) title = "Eingabe";
    const std::string prompt = line.GetOption(" ", true);
    Windows().InputDialog(answer, prompt, title, flags);
    run.gCurLine = interruptedLine;
  }
  if (answer == kCancelledInput) {
    if (!line.OptionPresent("N")) QuitProgram(quitmode::kByScript);
    answer.clear();
  }
  CurrentScript();  // makes one when there is none yet
  const std::shared_ptr<clScriptContext> script = Scripts().gCurrentScript;
  const std::shared_ptr<clVarContext> variables = script->Variables;
  variables->SetVar(name, answer);
  return 0;
}

void InputDialog(std::string& value, const std::string& prompt, const std::string& title,
                 int16_t flags) {
  const std::optional<std::string> typed =
      InputBox(prompt, title, value, (flags & inputflag::kPassword) != 0);
  SysState().InputCancelled = !typed;
  if (!typed) {
    if (flags & inputflag::kCancelGivesTilde) value = kCancelledInput;
    return;
  }
  if (!typed->empty() || (flags & inputflag::kEmptyAccepted)) value = *typed;
}

}  // namespace qz
