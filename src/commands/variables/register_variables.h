#pragma once
// Registers the commands of the variables subsystem in the command table.
namespace qz {

struct Services;

void RegisterVariables();

}  // namespace qz
