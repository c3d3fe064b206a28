#include "variables/register_variables.h"

#include "interpreter/services.h"
#include "startup/script_line.h"
#include "variables/assign_cmd.h"

namespace qz {

void RegisterVariables(Services& services) {
  services.commands[kAssignCommand] = [](clScriptLine& line) {
    AssignCmd(line);
    return 0;
  };
}

}  // namespace qz
