#include "sysvars/system_writer.h"

#include "interpreter/expression.h"
#include "interpreter/runtime.h"
#include "interpreter/splitters.h"
#include "platform/fault.h"
#include "platform/number.h"
#include "sysvars/exit_code.h"

namespace qz {

bool SetSystemProps(const std::string& Name, const std::string& Value) {
  std::string key = Name.substr(Name.find('.') + 1);
  try {
    TakeParenArg(key);  // the identifier; the exit code takes none
  } catch (const ScriptFault&) {
    // A ")" before the "(" leaves the key as written, which names no property.
  }
  if (key != "EXITCODE") return false;
  if (const auto code = RoundToInt32(CalcExpr(Value))) Rt().Get<ExitCodeState>().gExitCode = *code;
  return true;
}

}  // namespace qz
