#include "window_commands/values/other_elements.h"

#include "window_commands/menus/menu_item_values.h"

namespace qz {

std::optional<std::string> ReadMenuItemValue(F_View& view, const std::string& id,
                                             const std::string& property) {
  return ReadMenuItem(view, id, property);
}

std::optional<std::string> ReadHostedControlValue(F_View&, const std::string&,
                                                  const std::string&) {
  return std::nullopt;
}

}  // namespace qz
