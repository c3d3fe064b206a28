#pragma once
// Registers the text-operation command in the command table.
namespace qz {

void RegisterTextOps();

}  // namespace qz
