#include "window_commands/values/other_elements.h"

#include "window_commands/element_props/element_slots.h"
#include "window_commands/menus/menu_item_values.h"

namespace qz {

std::optional<std::string> ReadMenuItemValue(F_View& view, const std::string& id,
                                             const std::string& property) {
  return ReadMenuItem(view, id, property);
}

std::optional<std::string> ReadHostedControlValue(F_View& view, const std::string& id,
                                                  const std::string& property) {
  return ElementSlots().ReadHostedControl(view, id, property);
}

}  // namespace qz
