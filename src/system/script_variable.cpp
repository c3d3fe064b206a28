#include "system/script_variable.h"

#include <memory>

#include "model/script/script_state.h"
#include "model/variables/var_context.h"

namespace qz {

void SetScriptVar(const std::string& name, std::string value) {
  const std::shared_ptr<clVarContext> variables = CurrentScript().Variables;
  variables->SetVar(name, std::move(value));
}

}  // namespace qz
