#pragma once
// The elements the element values search after the window's own element lists:
// menu items (by caption in double quotes, by "MENÜ:<n>", or by key), list
// elements (list and combo boxes, drive and folder lists) and hosted controls. A
// menu item answers first; a list element when no menu item did; a hosted control
// with the ID, or an ActiveX element "AX__<ID>", replaces either answer.
#include <optional>
#include <string>

namespace qz {

class F_View;

std::optional<std::string> ReadMenuItemValue(F_View& view, const std::string& id,
                                             const std::string& property);
// Made with the list command (window_commands/lists/list_values.cpp).
std::optional<std::string> ReadListValue(F_View& view, const std::string& id,
                                         const std::string& property);
std::optional<std::string> ReadHostedControlValue(F_View& view, const std::string& id,
                                                  const std::string& property);

}  // namespace qz
