#pragma once
// Registers the system-variable writer in the service table.
namespace qz {

struct Services;

void RegisterSysVars(Services& services);

}  // namespace qz
