// IF, ELSE and END. A false IF scans forward to its next ELSE or END; an ELSE
// found there is tried like an IF with its own condition. An IF or else-if whose
// block has no ELSE and no END after it at all goes on with the next line: it
// counts as a block that was never opened.
#include <memory>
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
void EndWhenStopped(RunState& run) {
  if (!run.gStop) return;
  run.gEndReason = kEndByCommand;
  QuitProgram(quitmode::kByScript);
}

// Where the scan from a false IF ended, kept with the IF line. The scan reads
// nothing but the commands and flags of the script's lines, and any change to
// those (or to the number of lines) moves the layout stamp: while it stands, in
// the same script and from the same line, the scan would end there again.
struct IfPlan final : LinePlan {
  const clScriptContext* script = nullptr;
  uint64_t stamp = 0;
  int32_t from = 0;
  int32_t to = 0;
  // The scan ended on an ELSE to try (a line's command is part of the layout).
  bool toElse = false;
};

// Whether the scan from `from` that ended at `to` ended on an ELSE whose
// condition the IF tries next.
bool EndsOnElse(const clScriptContext& script, int32_t from, int32_t to) {
  if (to == from || to >= script.LineCount()) return false;
  const clScriptLine* line = script.Cmd(to);
  return line && line->Command == kElseCommand;
}

// A false IF whose last scan, from this line in this script while the layout
// stands, ended on no ELSE to try: the counter goes to where that scan ended,
// as FindBranch would move it. False, with nothing done, otherwise.
[[gnu::always_inline]] inline bool SkippedAsBefore(const clScriptLine& line, RunState& run,
                                                   const clScriptContext& script) {
  const IfPlan* plan = line.PlanOf<IfPlan>();
  if (!plan || plan->script != &script || plan->stamp != LineLayoutStamp() ||
      plan->from != run.gCurLine || plan->toElse) {
    return false;
  }
  run.gCurLine = plan->to;
  return true;
}

// SkipBlock from a false IF line, through the end its last scan found.
void SkipFromIf(const clScriptLine& line, int32_t& index) {
  const clScriptContext* script = &CurrentScript();
  IfPlan* plan = line.PlanOf<IfPlan>();
  if (plan && plan->script == script && plan->stamp == LineLayoutStamp() && plan->from == index) {
    index = plan->to;
    return;
  }
  const int32_t from = index;
  SkipBlock(index, false);
  if (!plan) {
    auto made = std::make_unique<IfPlan>();
    plan = made.get();
    line.KeepPlan(std::move(made));
  }
  plan->script = script;
  plan->stamp = LineLayoutStamp();
  plan->from = from;
  plan->to = index;
  plan->toElse = EndsOnElse(*script, from, index);
}

// Scans from a false IF or else-if to the branch that runs, if any. The counter
// ends on the line after which execution goes on. Apart from the IF: a true
// one, which runs its next line, needs none of its frame.
[[gnu::noinline]] void FindBranch(const clScriptLine& ifLine, RunState& run) {
  for (bool fromIf = true;; fromIf = false) {
    const int32_t from = run.gCurLine;
    if (fromIf) {
      SkipFromIf(ifLine, run.gCurLine);
    } else {
      SkipBlock(run.gCurLine, false);
    }
    clScriptContext& script = CurrentScript();
    if (run.gCurLine == from || run.gCurLine >= script.LineCount()) return;
    const clScriptLine* line = script.Cmd(run.gCurLine);
    if (!line || line->Command != kElseCommand) return;
    const bool holds = CheckLineCondition(*line);
    EndWhenStopped(run);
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
  EndWhenStopped(run);
  if (!holds && !run.gStop && !SkippedAsBefore(line, run, CurrentScript())) FindBranch(line, run);
  if (run.gStop || run.gCurLine >= CurrentScript().LineCount()) LeaveRunLoop();
}

void ElseCmd(clScriptLine&) { SkipBlock(Run().gCurLine, true); }

}  // namespace qz
