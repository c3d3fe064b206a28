#include "system/register_system_commands.h"

#include "core/run/dispatch.h"
#include "model/script/command_numbers.h"
#include "system/registry_cmd.h"

namespace qz {

void RegisterSystemCommands() { Dispatch().commands[kRegistryCommand] = RegistryCmd; }

}  // namespace qz
