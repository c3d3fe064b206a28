#include "window_commands/lists/register_lists.h"

#include "core/run/dispatch.h"
#include "model/script/command_numbers.h"
#include "window_commands/element_props/element_slots.h"
#include "window_commands/lists/list_cmd.h"
#include "window_commands/lists/list_writes.h"

namespace qz {

void RegisterListCommand() {
  Dispatch().commands[kListCommand] = ListCmd;
  ElementSlots().WriteListElement = WriteListElement;
}

}  // namespace qz
