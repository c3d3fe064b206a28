#include "commands/variables/register_variables.h"

#include "commands/variables/assign_cmd.h"
#include "commands/variables/script_timer.h"
#include "commands/variables/var_stack_cmd.h"
#include "core/run/dispatch.h"
#include "core/run/lifecycle.h"
#include "model/script/script_line.h"

namespace qz {

void RegisterVariables() {
  Dispatch().commands[kAssignCommand] = [](clScriptLine& line) {
    AssignCmd(line);
    return 0;
  };
  Dispatch().commands[kVariableSetCommand] = [](clScriptLine& line) {
    VarStackCmd(line);
    return 0;
  };
  Lifecycle().resumeSources.push_back(TimersRunning);
}

}  // namespace qz
