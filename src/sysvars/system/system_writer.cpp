#include "sysvars/system/system_writer.h"

#include "core/expressions/expression.h"
#include "core/state/exit_code.h"
#include "model/text/splitters.h"
#include "platform/fault.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "sysvars/desktop_hooks.h"
#include "sysvars/system/dll_call_keys.h"

namespace qz {

void SetSystemProps(const std::string& Name, const std::string& Value) {
  std::string key = Name.substr(Name.find('.') + 1);
  std::string id;
  try {
    id = TakeParenArg(key);  // the identifier; the exit code takes none
  } catch (const ScriptFault&) {
    // A ")" before the "(" leaves the key as written, which names no property.
  }
  if (key == "DLLSIGNATUR") return WriteDllSignatureKey(id, Value);
  // The keys of its own first: the desktop's are asked only for the rest.
  if (key == "EXITCODE") {
    if (const auto code = RoundToInt32(CalcExpr(Value))) CurrentState<ExitCodeState>().gExitCode = *code;
    return;
  }
  SysVarDesktopHooks().writeSystemKey(key, id, Value);
}

}  // namespace qz
