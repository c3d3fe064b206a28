#pragma once
// Registers the menu commands (50 and 54) and the menu items' part of the
// writer's element route.
namespace qz {

void RegisterMenus();

}  // namespace qz
