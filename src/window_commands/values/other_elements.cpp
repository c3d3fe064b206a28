#include "window_commands/values/other_elements.h"

namespace qz {

std::optional<std::string> ReadMenuItemValue(F_View&, const std::string&, const std::string&) {
  return std::nullopt;
}

std::optional<std::string> ReadHostedControlValue(F_View&, const std::string&,
                                                  const std::string&) {
  return std::nullopt;
}

}  // namespace qz
