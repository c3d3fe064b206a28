#pragma once
// Registers the system-variable writer in the service table and the category
// readers in the dispatch table.
namespace qz {

void RegisterSysVars();

}  // namespace qz
