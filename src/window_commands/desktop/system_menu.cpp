#include "window_commands/desktop/system_menu.h"

#include <unordered_map>

#include "platform/runtime.h"

namespace qz {
namespace {

struct SystemMenus {
  std::unordered_map<int64_t, std::vector<SystemMenuItem>> byWindow;
};

SystemMenus& ScriptSystemMenus() { return CurrentState<SystemMenus>(); }

}  // namespace

void SetSystemMenuItem(int64_t window, const std::string& text, int32_t id, int32_t position) {
  if (text.empty()) {
    ResetSystemMenu(window);
    return;
  }
  std::vector<SystemMenuItem>& items = ScriptSystemMenus().byWindow[window];
  const auto at = position < 0 || static_cast<size_t>(position) > items.size()
                      ? items.end()
                      : items.begin() + position;
  items.insert(at, SystemMenuItem{text, id});
}

std::vector<SystemMenuItem> SystemMenuItems(int64_t window) {
  const auto found = ScriptSystemMenus().byWindow.find(window);
  return found == ScriptSystemMenus().byWindow.end() ? std::vector<SystemMenuItem>()
                                                     : found->second;
}

void ResetSystemMenu(int64_t window) { ScriptSystemMenus().byWindow.erase(window); }

}  // namespace qz
