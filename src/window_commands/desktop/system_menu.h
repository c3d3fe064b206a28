#pragma once
// The items a script adds to a window's system menu. On Linux the window
// manager draws the system menu, so the items show nowhere; the window keeps
// them (a script's choice of one still arrives as window message 274 with the
// item's number), and resetting the menu or making the window unmovable
// empties the list again.
#include <cstdint>
#include <string>
#include <vector>

namespace qz {

struct SystemMenuItem {
  std::string text;  // "-" a separator
  int32_t id = 0;
  bool operator==(const SystemMenuItem&) const = default;
};

// A non-empty text is inserted at the 0-based position (beyond the end, or
// negative: appended); an empty text resets the menu.
void SetSystemMenuItem(int64_t window, const std::string& text, int32_t id, int32_t position);
// The window's items in menu order.
std::vector<SystemMenuItem> SystemMenuItems(int64_t window);
// Back to the default menu: no items of the script.
void ResetSystemMenu(int64_t window);

}  // namespace qz
