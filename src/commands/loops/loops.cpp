// A loop end finds its start by counting backwards, every time. Remembering the
// loop start that ran last would be quicker, but a routine called from a loop
// body and left by a return from inside its own loop would leave its loop start
// remembered, and the caller's loop end would jump into the routine.
#include "commands/loops/loops.h"

#include <memory>
#include <string>
#include <utility>

#include "commands/loops/loop_state.h"
#include "commands/loops/special_loops.h"
#include "core/expressions/conditions.h"
#include "core/expressions/expression.h"
#include "core/run/run_loop.h"
#include "core/substitution/substitution.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "platform/fault.h"
#include "platform/number.h"

namespace qz {
namespace {

constexpr int16_t kTrue16 = -1;

bool Counts(const clScriptLine* line) {
  return line && (line->Flags & lineflag::kSwitchedOff) == 0;
}

void SetReentry(bool reentry) {
  if (RunInvocation* invocation = CurrentInvocation()) invocation->LoopReentry = reentry;
  Run().gMainState.LoopFlag = reentry ? kTrue16 : 0;
}

// The loop end that closes the loop around a line; 0 when there is none.
int32_t MatchingLoopEnd(int32_t from) {
  clScriptContext& script = CurrentScript();
  int32_t depth = 0;
  for (int32_t index = from + 1; index <= script.LineCount(); ++index) {
    const clScriptLine* line = script.Cmd(index);
    if (!Counts(line)) continue;
    if (line->Command == kLoopStartCommand) {
      ++depth;
    } else if (line->Command == kLoopEndCommand && --depth < 0) {
      return index;
    }
  }
  return 0;
}

// The loop start that a loop end closes; 0 when there is none.
int32_t MatchingLoopStart(int32_t loopEnd) {
  clScriptContext& script = CurrentScript();
  int32_t depth = 0;
  for (int32_t index = loopEnd - 1; index >= 1; --index) {
    const clScriptLine* line = script.Cmd(index);
    if (!Counts(line)) continue;
    if (line->Command == kLoopEndCommand) {
      ++depth;
    } else if (line->Command == kLoopStartCommand && depth-- == 0) {
      return index;
    }
  }
  return 0;
}

// Moves the counter to the loop end of the loop around it; the loop end found, 0
// when there is none.
int32_t ForwardLoopScan() {
  RunState& run = Run();
  const int32_t loopEnd = MatchingLoopEnd(run.gCurLine);
  if (loopEnd != 0) run.gCurLine = loopEnd;
  SetReentry(false);
  return loopEnd;
}

std::shared_ptr<clVarContext> Variables() { return CurrentScript().Variables; }

void SetLoopVariable(const std::string& name, std::string value) {
  Guarded([&] { Variables()->SetVar(name, std::move(value)); });
}

// The variable of option Z, as written; brackets around it are no part of it.
std::string LoopVariable(const clScriptLine& line) {
  std::string name = line.GetOption("Z");
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') {
    name = name.substr(1, name.size() - 2);
  }
  return name;
}

// What one execution of a loop start line works out.
struct LoopPass {
  std::string variable;
  double counter = 0;
  double end = 0;
  double step = 0;
  std::string condition;
  bool textComparison = false;
  bool emptyItem = false;  // a special loop has no item left
};

void SpecialLoopPass(const clScriptLine& line, double kind, LoopPass& pass, bool reentry) {
  pass.step = 0;
  std::string item;
  Guarded([&] {
    const std::string param = line.GetOption("P", true);
    LoopInstance& state = Loops().At(Run().gCurLine, !reentry);
    item = SpecialLoopItem(kind, param, state, !reentry);
  });
  pass.emptyItem = item.empty();
  SetLoopVariable(pass.variable, std::move(item));
}

// An option's value, expanded. Only the values a pass uses are expanded: the
// loop variable's name and the start value on re-entry are not read.
std::string Expanded(std::string value) {
  return value.empty() ? value : SubstVars(std::move(value));
}

// Walks the options in their stored order; a special loop without an item ends
// the walk.
void WalkOptions(const clScriptLine& line, LoopPass& pass, bool reentry) {
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value)) {
    switch (name.empty() ? '\0' : name[0]) {
      case ' ':
        pass.condition = Expanded(std::move(value));
        break;
      case 'T':
        pass.textComparison = true;
        break;
      case 'S':
        if (!reentry) {
          pass.counter = CalcExpr(Expanded(std::move(value)));
          SetLoopVariable(pass.variable, FormatNumber(pass.counter));
        }
        break;
      case 'E':
        pass.end = CalcExpr(Expanded(std::move(value)));
        break;
      case 'W':
        pass.step = CalcExpr(Expanded(std::move(value)));
        break;
      case 'X':
        SpecialLoopPass(line, CalcExpr(Expanded(std::move(value))), pass, reentry);
        if (pass.emptyItem) return;
        break;
      default:
        break;
    }
  }
}

bool CounterPassedEnd(const LoopPass& pass) {
  if (pass.step > 0) return pass.counter > pass.end;
  if (pass.step < 0) return pass.counter < pass.end;
  return false;
}

bool WhileConditionFails(const LoopPass& pass) {
  if (pass.condition.empty()) return false;
  if (pass.textComparison) return !CompareCondition(pass.condition);
  return CalcExpr(pass.condition) == 0;
}

bool LoopEnds(LoopPass& pass, bool reentry) {
  if (pass.emptyItem) return true;
  if (pass.step == 0) pass.variable.clear();
  if (reentry && !pass.variable.empty()) {
    Guarded([&] { pass.counter = Variables()->AddToVar(pass.variable, pass.step); });
  }
  return CounterPassedEnd(pass) || WhileConditionFails(pass);
}

}  // namespace

void LoopStartCmd(clScriptLine& line) {
  const RunInvocation* invocation = CurrentInvocation();
  const bool reentry = invocation && invocation->LoopReentry;
  const int32_t loopStart = Run().gCurLine;
  LoopPass pass;
  pass.variable = LoopVariable(line);
  if (!pass.variable.empty()) pass.step = 1;
  WalkOptions(line, pass, reentry);
  if (LoopEnds(pass, reentry)) {
    Loops().Forget(loopStart);
    ForwardLoopScan();
  } else {
    SetReentry(false);
  }
}

void LoopEndCmd(clScriptLine& line) {
  RunState& run = Run();
  const std::string until = line.GetOption(" ", true);
  const int32_t loopStart = MatchingLoopStart(run.gCurLine);
  if (!until.empty() && CheckCondition(line, until)) {
    if (loopStart != 0) Loops().Forget(loopStart);
    return;
  }
  if (loopStart == 0) return;
  run.gCurLine = loopStart - 1;
  SetReentry(true);
}

void LeaveInnermostLoop() {
  const int32_t loopEnd = ForwardLoopScan();
  if (loopEnd == 0) return;
  const int32_t loopStart = MatchingLoopStart(loopEnd);
  if (loopStart != 0) Loops().Forget(loopStart);
}

}  // namespace qz
