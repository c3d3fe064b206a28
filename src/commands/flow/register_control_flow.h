#pragma once
// Registers the control-flow and loop commands (5, 17, 18, 29, 33, 34, 44, 45),
// the script timers' clean-up, the registry store and the session and power
// requests behind their services, and the forgetting of loop states when a run is
// prepared.
namespace qz {

struct Services;

void RegisterControlFlow();

}  // namespace qz
