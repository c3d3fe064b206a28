#include "window_commands/register_window_commands.h"

#include "core/run/dispatch.h"
#include "model/script/command_numbers.h"
#include "window_commands/element_cmd/element_cmd.h"
#include "window_commands/status_cmd/status_window_cmd.h"
#include "window_commands/values/window_values.h"
#include "window_commands/window_cmd/window_cmd.h"

namespace qz {

void RegisterWindowCommands() {
  Dispatch().commands[kElementCommand] = ElementCmd;
  RegisterWindowValues();
  Dispatch().commands[kScriptWindowCommand] = ScriptWindowCmd;
  Dispatch().commands[kStatusWindowCommand] = StatusWindowCmd;
}

}  // namespace qz
