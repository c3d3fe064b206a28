#pragma once
// Registers the list command (52) and the writer's route for list elements.
namespace qz {

void RegisterListCommand();

}  // namespace qz
