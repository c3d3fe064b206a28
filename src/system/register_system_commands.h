#pragma once
// Registers the commands of the system subsystem that have a handler of their
// own: the registry (13), INI files (27), the program start (4), copying (12) and
// file operations (16); beside them the services of the system layer and the
// instance server that other instances reach.
namespace qz {

void RegisterSystemCommands();

}  // namespace qz
