// IF, ELSE and END. A false IF scans forward to its next ELSE or END; an ELSE
// found there is tried like an IF with its own condition. An IF or else-if whose
// block has no ELSE and no END after it at all goes on with the next line: it
// counts as a block that was never opened.
#include <string>

#include "commands/flow/control_flow.h"
#include "commands/flow/flow_exit.h"
#include "core/expressions/conditions.h"
#include "core/run/program_end.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"

namespace qz {
namespace {

constexpr int16_t kEndByCommand = 2;

// A question box cancelled during a condition ends the program.
void EndWhenStopped() {
  RunState& run = Run();
  if (!run.gStop) return;
  run.gEndReason = kEndByCommand;
  QuitProgram(quitmode::kByScript);
}

// Scans from a false IF or else-if to the branch that runs, if any. The counter
// ends on the line after which execution goes on.
void FindBranch() {
  RunState& run = Run();
  for (;;) {
    const int32_t from = run.gCurLine;
    SkipBlock(run.gCurLine, false);
    clScriptContext& script = CurrentScript();
    if (run.gCurLine == from || run.gCurLine >= script.LineCount()) return;
    const clScriptLine* line = script.Cmd(run.gCurLine);
    if (!line || line->Command != kElseCommand) return;
    const bool holds = CheckLineCondition(*line);
    EndWhenStopped();
    if (holds || run.gStop) return;
  }
}

}  // namespace

void SkipBlock(int32_t& index, bool skipElse) {
  clScriptContext& script = CurrentScript();
  int32_t depth = 1;
  for (int32_t scan = index + 1; scan <= script.LineCount(); ++scan) {
    const clScriptLine* line = script.Cmd(scan);
    if ((line->Flags & lineflag::kSwitchedOff) != 0) continue;
    if (line->Command == kIfCommand) {
      ++depth;
    } else if (line->Command == kEndIfCommand) {
      --depth;
    } else if (line->Command == kElseCommand && !skipElse && depth == 1) {
      depth = 0;
    }
    if (depth <= 0) {
      index = scan;
      return;
    }
  }
}

void IfCmd(clScriptLine& line) {
  RunState& run = Run();
  const bool holds = CheckLineCondition(line);
  EndWhenStopped();
  if (!holds && !run.gStop) FindBranch();
  if (run.gStop || run.gCurLine >= CurrentScript().LineCount()) LeaveRunLoop();
}

void ElseCmd(clScriptLine&) { SkipBlock(Run().gCurLine, true); }

}  // namespace qz
