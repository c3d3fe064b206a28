#include "model/variables/subst_all_values.h"

#include <string>

#include "model/script/interpreter_hooks.h"
#include "model/variables/array_variable.h"

namespace qz {

void SubstAllValues(clVariablen& values) {
  const InterpreterHooks& hooks = Interpreter();
  if (!hooks.Prepare || !hooks.Expand) return;
  // By position: expanding a value may run script code that changes the list.
  for (int32_t position = 1; position <= values.ArrayCount(); ++position) {
    const clVariablen::Entry* entry = values.At(position);
    if (!entry) break;
    std::string expanded = hooks.Expand(hooks.Prepare(entry->Value));
    values.SetItemValue(position, std::move(expanded));
  }
}

}  // namespace qz
