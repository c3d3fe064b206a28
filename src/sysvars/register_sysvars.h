#pragma once
// Registers the system-variable writer in the service table.
namespace qz {

void RegisterSysVars();

}  // namespace qz
