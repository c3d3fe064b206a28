#include "model/script/interpreter_hooks.h"

namespace qz {

InterpreterHooks& Interpreter() {
  static InterpreterHooks hooks;
  return hooks;
}

}  // namespace qz
