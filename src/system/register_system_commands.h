#pragma once
// Registers the commands of the system subsystem that have a handler of their
// own: the registry (13) and INI files (27).
namespace qz {

void RegisterSystemCommands();

}  // namespace qz
