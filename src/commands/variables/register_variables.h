#pragma once
// Registers the commands of the variables subsystem in the command table, and
// the running script timers as something that can still run the script.
namespace qz {

struct Services;

void RegisterVariables();

}  // namespace qz
