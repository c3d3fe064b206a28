#pragma once
// The loop commands of the run loop. A loop start (33) counts with a variable
// (Z from S to E in steps of W), tests a while condition (its main parameter,
// a text comparison with T), or walks the items of a special loop (X kind, P
// parameter); a loop end (34) jumps back unless its until condition holds: to
// the loop start that ran last in the same call, else to the start that closes
// it. Loops are matched by counting starts and ends, switched-off lines aside.
#include <cstdint>

#include "model/script/command_numbers.h"

namespace qz {

class clScriptLine;

void LoopStartCmd(clScriptLine& line);
void LoopEndCmd(clScriptLine& line);

// Leaves the innermost loop around the current line: the counter moves to the
// matching loop end, so execution goes on after it; without one it stays. The
// loop re-entry flag is cleared in any case.
void LeaveInnermostLoop();

}  // namespace qz
