#include "window_commands/menus/register_menus.h"

#include "core/run/dispatch.h"
#include "model/script/command_numbers.h"
#include "window_commands/element_props/element_slots.h"
#include "window_commands/menus/menu_cmd.h"
#include "window_commands/menus/menu_item_values.h"

namespace qz {

void RegisterMenus() {
  Dispatch().commands[kMenuCommand] = MenuCmd;
  Dispatch().commands[kPopupMenuCommand] = PopupMenuCmd;
  ElementSlots().WriteMenuItem =
      [](F_View& view, const std::string& id, const std::string& property, const std::string&,
         const std::string& value) { return WriteMenuItem(view, id, property, value); };
}

}  // namespace qz
