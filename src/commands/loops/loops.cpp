// A loop end goes back to the loop start that ran last in its invocation of the
// run loop, so a second loop end inside the body continues the loop. That start
// is remembered with its script context and call level, and counts only there: a
// routine called from a loop body and left by a return from inside its own loop
// leaves its loop start behind, and the caller's loop end must not jump into the
// routine. Without a start of its own level the loop end takes the start that
// closes it by counting, which the script context works out once for all lines.
#include "commands/loops/loops.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/loops/loop_state.h"
#include "commands/loops/special_loops.h"
#include "core/expressions/conditions.h"
#include "core/expressions/expression.h"
#include "core/expressions/prepared_expression.h"
#include "core/run/return_stack.h"
#include "core/run/run_loop.h"
#include "core/substitution/known_calculation.h"
#include "core/substitution/prepared_calculation.h"
#include "core/substitution/substitution.h"
#include "model/script/command_numbers.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/fault.h"
#include "platform/runtime.h"
#include "platform/text/number.h"

namespace qz {
namespace {

constexpr int16_t kTrue16 = -1;

// The invocation of the run loop that runs the loop line; nested runs that a
// step of the line starts have their own and leave this one as it was.
void SetReentry(RunState& run, RunInvocation* invocation, bool reentry) {
  if (invocation) invocation->LoopReentry = reentry;
  run.gMainState.LoopFlag = reentry ? kTrue16 : 0;
}

// The call the current line runs in: the depth of the return stack and the
// line of the call on its top.
RememberedLoopStart CallIn(const clScriptContext& script, int32_t line) {
  const std::vector<int32_t>& calls = ReturnLines();
  return {line, &script, calls.size(), calls.empty() ? 0 : calls.back()};
}

RememberedLoopStart CurrentCall(int32_t line) { return CallIn(CurrentScript(), line); }

void RememberLoopStart(RunInvocation* invocation, int32_t line) {
  if (invocation) invocation->LoopStart = CurrentCall(line);
}

void ForgetLoopStart(RunInvocation* invocation) {
  if (invocation) invocation->LoopStart = {};
}

// Whether a remembered loop start ran in the current call of this context.
[[gnu::always_inline]] inline bool RememberedInThisCall(const RememberedLoopStart& remembered,
                                                        const clScriptContext& script) {
  const RememberedLoopStart here = CallIn(script, remembered.line);
  return remembered.level == here.level && remembered.callLine == here.callLine &&
         remembered.context == here.context;
}

// The remembered loop start when it ran in the current call of the current
// context; 0 otherwise. One left by a routine that has returned since is dropped.
int32_t RememberedStartHere(RunInvocation* invocation, const clScriptContext& script) {
  if (!invocation || invocation->LoopStart.line == 0) return 0;
  const RememberedLoopStart& remembered = invocation->LoopStart;
  if (RememberedInThisCall(remembered, script)) return remembered.line;
  if (remembered.level >= CallIn(script, remembered.line).level) invocation->LoopStart = {};
  return 0;
}

// Moves the counter to the loop end of the loop around it; the loop end found, 0
// when there is none.
int32_t ForwardLoopScan(RunInvocation* invocation) {
  RunState& run = Run();
  const int32_t loopEnd = CurrentScript().LoopEndAfter(run.gCurLine);
  if (loopEnd != 0) {
    run.gCurLine = loopEnd;
    ForgetLoopStart(invocation);
  }
  SetReentry(run, invocation, false);
  return loopEnd;
}

std::shared_ptr<clVarContext> Variables() { return CurrentScript().Variables; }

void SetLoopVariable(std::string_view name, std::string value) {
  Guarded([&] { Variables()->SetVar(name, std::move(value)); });
}

// The variable of option Z, as written; brackets around it are no part of it.
std::string LoopVariable(const clScriptLine& line) {
  std::string_view name = line.OptionAt(line.FindOption("Z")).Value;
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') {
    name = name.substr(1, name.size() - 2);
  }
  return std::string(name);
}

// What one execution of a loop start line works out.
struct LoopPass {
  explicit LoopPass(std::string_view loopVariable) : variable(loopVariable) {}
  LoopPass(const LoopPass&) = delete;
  LoopPass& operator=(const LoopPass&) = delete;
  // The loop variable: a view of the line's plan while nothing has run that may
  // edit the line and drop the plan; KeepVariable copies it before anything may.
  void KeepVariable() {
    keptVariable = variable;
    variable = keptVariable;
  }
  std::string_view variable;
  std::string keptVariable;
  double counter = 0;
  double end = 0;
  double step = 0;
  std::string condition;
  bool textComparison = false;
  bool emptyItem = false;  // a special loop has no item left
  bool ranScript = false;  // the last option read ran script code, which may edit the line
};

// The stamp of the variable whose text option P gives when P is nothing but its
// reference and that reference reads the text as it stands; 0 otherwise.
uint64_t TextStamp(const clScriptLine& line) {
  const std::string_view param = line.OptionAt(line.FindOption("P")).Value;
  if (param.size() < 3 || param.front() != '[' || param.back() != ']') return 0;
  const SimpleVar* variable = VariableAsReferenceReads(param.substr(1, param.size() - 2));
  return variable ? variable->stamp : 0;
}

// A text-line loop expands its text when it starts; a later pass whose variable
// kept its stamp walks on in the text it holds, since expanding P again would
// give that text and do nothing else.
std::string SpecialLoopItemOfLine(const clScriptLine& line, double kind, bool reentry) {
  const bool textLines = kind == loopkind::kTextLines;
  if (textLines && reentry) {
    LoopInstance& state = Loops().At(Run().gCurLine, false);
    if (state.textStamp != 0 && TextStamp(line) == state.textStamp) return NextHeldTextLine(state);
  }
  const std::string param = line.GetOption("P", true);
  LoopInstance& state = Loops().At(Run().gCurLine, !reentry);
  std::string item = SpecialLoopItem(kind, param, state, !reentry);
  if (textLines) state.textStamp = TextStamp(line);
  return item;
}

void SpecialLoopPass(const clScriptLine& line, double kind, LoopPass& pass, bool reentry) {
  pass.step = 0;
  std::string item;
  Guarded([&] { item = SpecialLoopItemOfLine(line, kind, reentry); });
  pass.emptyItem = item.empty();
  SetLoopVariable(pass.variable, std::move(item));
}

// An option a pass reads: its index, its name and, for a calculation, its value
// as the interpreter prepared it (nullptr before the interpreter is there).
struct PlannedRead {
  int32_t index = 0;
  char name = '\0';
  const PreparedText* text = nullptr;
};

bool IsCalculation(char name) { return name == 'S' || name == 'E' || name == 'W' || name == 'X'; }

PlannedRead ReadOf(const clScriptLine& line, int32_t index) {
  const std::string_view name = line.OptionAt(index).Name;
  PlannedRead read{index, name.empty() ? '\0' : name[0]};
  if (IsCalculation(read.name)) read.text = line.PreparedOption(index);
  return read;
}

// What a loop start's options say, taken apart on its first pass and kept on the
// line until they change: the loop variable and the options a pass reads, in
// their stored order; a later pass reads no start value. A step of the pass may
// edit the line and so drop the plan; the serial tells the pass that the plan it
// walks is no longer the line's.
struct LoopPlan : LinePlan {
  std::string variable;
  // The loop variable made ready for lookups, and where the counter was last
  // found.
  VarKey counterKey;
  VarSlot counterSlot;
  std::vector<PlannedRead> firstReads;
  std::vector<PlannedRead> laterReads;
  uint64_t serial = 0;
  // A counting loop whose later passes read nothing but one end value and at
  // most one step: their texts (step nullptr: none).
  const PreparedText* end = nullptr;
  const PreparedText* step = nullptr;
};

// Notes the end and step of a counting loop whose later passes read only those.
void PlanCounting(LoopPlan& plan) {
  const std::vector<PlannedRead>& reads = plan.laterReads;
  const auto count = [&reads](char name) {
    return std::count_if(reads.begin(), reads.end(),
                         [name](const PlannedRead& read) { return read.name == name; });
  };
  if (plan.variable.empty() || count('E') != 1 || count('W') > 1) return;
  if (count('E') + count('W') != static_cast<ptrdiff_t>(reads.size())) return;
  // An empty value has no prepared text, nor has any before the interpreter is
  // there: such a loop is walked.
  if (!std::all_of(reads.begin(), reads.end(), [](const PlannedRead& read) { return read.text; })) {
    return;
  }
  for (const PlannedRead& read : reads) (read.name == 'E' ? plan.end : plan.step) = read.text;
}

const LoopPlan& PlanOfLine(const clScriptLine& line) {
  if (const LoopPlan* plan = line.PlanOf<LoopPlan>()) return *plan;
  static uint64_t serials = 0;
  auto plan = std::make_unique<LoopPlan>();
  plan->variable = LoopVariable(line);
  plan->counterKey = VarKey(plan->variable);
  for (int32_t index = 1; index <= line.ParaCount(); ++index) {
    const PlannedRead read = ReadOf(line, index);
    if (!IsCalculation(read.name) && read.name != ' ' && read.name != 'T') continue;
    plan->firstReads.push_back(read);
    if (read.name != 'S') plan->laterReads.push_back(read);
  }
  PlanCounting(*plan);
  plan->serial = ++serials;
  const LoopPlan& kept = *plan;
  line.KeepPlan(std::move(plan));
  return kept;
}

bool PlanStillHeld(const clScriptLine& line, uint64_t serial) {
  const LoopPlan* plan = line.PlanOf<LoopPlan>();
  return plan && plan->serial == serial;
}

// A value without references that an earlier pass worked out is given again
// without a look at the line.
double Calculated(const clScriptLine& line, const PlannedRead& read, LoopPass& pass) {
  if (read.text) {
    if (const double known = KnownCalculation(*read.text); !PreparedExpression::IsNothing(known)) {
      return known;
    }
  }
  pass.ranScript = true;
  return CalcOption(line, read.index);
}

// The end and step of a later pass of a counting loop when an earlier pass worked
// both out (they read no variable): reading them again would only give them
// again, so the options are not walked. False when one must be worked out; the
// walk reads them then. A step not kept stays as it was.
[[gnu::always_inline]] inline bool KnownBounds(const LoopPlan& plan, double& end, double& step) {
  if (!plan.end) return false;
  const double knownEnd = KnownCalculationInline(*plan.end);
  if (PreparedExpression::IsNothing(knownEnd)) return false;
  if (plan.step) {
    const double knownStep = KnownCalculationInline(*plan.step);
    if (PreparedExpression::IsNothing(knownStep)) return false;
    step = knownStep;
  }
  end = knownEnd;
  return true;
}

bool KnownBounds(const LoopPlan& plan, LoopPass& pass) {
  return KnownBounds(plan, pass.end, pass.step);
}

// One option of a pass; false when a special loop has no item left.
bool ReadOption(const clScriptLine& line, const PlannedRead& read, LoopPass& pass, bool reentry) {
  pass.ranScript = read.name == ' ' || read.name == 'X' || (read.name == 'S' && !reentry);
  switch (read.name) {
    case ' ':
      pass.condition = line.ExpandedOption(read.index);
      break;
    case 'T':
      pass.textComparison = true;
      break;
    case 'S':
      if (!reentry) {
        pass.counter = Calculated(line, read, pass);
        SetLoopVariable(pass.variable, FormatNumber(pass.counter));
      }
      break;
    case 'E':
      pass.end = Calculated(line, read, pass);
      break;
    case 'W':
      pass.step = Calculated(line, read, pass);
      break;
    case 'X':
      SpecialLoopPass(line, Calculated(line, read, pass), pass, reentry);
      return !pass.emptyItem;
    default:
      break;
  }
  return true;
}

// Reads the options of the plan in their stored order; a special loop without an
// item ends the walk. Only the values a pass uses are expanded: the loop
// variable's name and the start value on re-entry are not read. Should a step
// edit the line, the walk goes on over the options the line has now.
void WalkOptions(const clScriptLine& line, const LoopPlan& plan, LoopPass& pass, bool reentry) {
  if (reentry && KnownBounds(plan, pass)) return;
  pass.KeepVariable();
  const uint64_t serial = plan.serial;
  const std::vector<PlannedRead>& reads = reentry ? plan.laterReads : plan.firstReads;
  for (size_t at = 0; at < reads.size(); ++at) {
    const int32_t index = reads[at].index;
    if (!ReadOption(line, reads[at], pass, reentry)) return;
    if (!pass.ranScript || PlanStillHeld(line, serial)) continue;
    for (int32_t next = index + 1; next <= line.ParaCount(); ++next) {
      if (!ReadOption(line, ReadOf(line, next), pass, reentry)) return;
    }
    return;
  }
}

bool CounterPassedEnd(double counter, double end, double step) {
  if (step > 0) return counter > end;
  if (step < 0) return counter < end;
  return false;
}

bool CounterPassedEnd(const LoopPass& pass) { return CounterPassedEnd(pass.counter, pass.end, pass.step); }

bool WhileConditionFails(const LoopPass& pass) {
  if (pass.condition.empty()) return false;
  if (pass.textComparison) return !CompareCondition(pass.condition);
  return CalcExpr(pass.condition) == 0;
}

// Steps the counter by its name, which may reach the writer and so run script
// code: the name is a copy of its own.
[[gnu::noinline]] float SteppedCounterByName(std::string_view variable, double step) {
  const std::string name(variable);
  return Variables()->AddToVar(name, step);
}

// Steps the counter of a plan that is still the line's through the key and slot
// it found the counter at last; by its name when the counter is not there.
float SteppedCounter(LoopPlan& plan, std::string_view variable, double step) {
  // Stepping a counter that exists runs nothing: the context needs no hold.
  clVarContext& variables = *CurrentScript().Variables;
  float counter = 0;
  if (variables.AddToExistingVar(plan.counterKey, plan.counterSlot, variable, step, counter)) {
    return counter;
  }
  return SteppedCounterByName(variable, step);
}

// Steps the counter through the plan that named it while that plan is still
// the line's (a pass may have edited the line); by its name otherwise.
float SteppedCounter(const clScriptLine& line, uint64_t serial, const LoopPass& pass) {
  LoopPlan* plan = line.PlanOf<LoopPlan>();
  if (plan && plan->serial == serial) return SteppedCounter(*plan, pass.variable, pass.step);
  return SteppedCounterByName(pass.variable, pass.step);
}

// The counter and the while condition of a pass that has an item (or needs
// none): true when the loop ends.
bool LoopEnds(const clScriptLine& line, uint64_t serial, LoopPass& pass, bool reentry) {
  if (pass.step == 0) pass.variable = {};
  if (reentry && !pass.variable.empty()) {
    Guarded([&] { pass.counter = SteppedCounter(line, serial, pass); });
  }
  return CounterPassedEnd(pass) || WhileConditionFails(pass);
}

[[gnu::noinline]] bool UntilConditionOfLineHolds(const clScriptLine& line) {
  if (const std::optional<bool> holds = PreparedLineCondition(line)) return *holds;
  const std::string until = line.GetOption(" ", true);
  return !until.empty() && CheckCondition(line, until);
}

// The condition of a loop end; a loop end without one never ends the loop.
bool UntilConditionHolds(const clScriptLine& line) {
  return line.OptionPresent(" ") && UntilConditionOfLineHolds(line);
}

void EndLoop(RunInvocation* invocation, int32_t loopStart) {
  Loops().Forget(loopStart);
  ForwardLoopScan(invocation);
}

// The start is remembered for the loop end; the loop ends, or its body runs.
void EndPass(RunState& run, RunInvocation* invocation, int32_t loopStart, bool ends) {
  RememberLoopStart(invocation, loopStart);
  if (ends) {
    EndLoop(invocation, loopStart);
  } else {
    SetReentry(run, invocation, false);
  }
}

// A later pass of a counting loop whose bounds need no reading and which has no
// while condition: it steps the counter and tests it, and reads nothing else of
// the line, as the walk of its options would. Empty when a bound must be worked
// out; nothing has changed then, and the pass takes the walk. Otherwise whether
// the loop ends.
std::optional<bool> CountedAgain(const clScriptLine& line) {
  LoopPlan* plan = line.PlanOf<LoopPlan>();
  double end = 0;
  double step = 1;  // a counting plan has a variable
  if (!plan || !KnownBounds(*plan, end, step)) return std::nullopt;
  // A step of 0 leaves the loop without a counter, and such a plan has no
  // condition.
  if (step == 0) return false;
  double counter = 0;
  Guarded([&] { counter = SteppedCounter(*plan, plan->variable, step); });
  return CounterPassedEnd(counter, end, step);
}

// The loop start runs next, as a re-entry.
void GoBackTo(RunState& run, RunInvocation* invocation, int32_t loopStart) {
  run.gCurLine = loopStart - 1;
  SetReentry(run, invocation, true);
}

// What a loop end works on, looked up once after its until condition.
struct LoopEndState {
  RunState& run;
  RunLoopState& loop;
  clScriptContext& script;
  RunInvocation* invocation;
};

// A loop end without an until condition that goes back to its start runs the
// start line at once, as the run loop would run it next, where nothing between
// the two lines could tell: the loop end ran no script code, no stop is asked
// for, and the loop's look at the clock (with the events it lets through) is not
// due after either line; the start line counts among the lines between two looks.
// The start line when it may run so; nullptr otherwise.
[[gnu::always_inline]] inline clScriptLine* StartToRunAtOnce(const clScriptLine& loopEnd,
                                                             const LoopEndState& at,
                                                             int32_t loopStart) {
  if (loopEnd.OptionPresent(" ") || at.run.gStop ||
      at.loop.linesSinceClockLook + 2 >= kLinesPerClockLook) {
    return nullptr;
  }
  clScriptLine* start = at.script.Cmd(loopStart);
  if (!start || start->Command != kLoopStartCommand ||
      (start->Flags & lineflag::kSwitchedOff) != 0) {
    return nullptr;
  }
  return start;
}

// The start line becomes the current one, as the run loop makes it.
void EnterStartAtOnce(RunState& run, RunLoopState& loop, int32_t loopStart) {
  run.gCurLine = loopStart;
  ++loop.linesSinceClockLook;
  LineDispatched();
}

void RunStartAtOnce(const clScriptLine& loopEnd, const LoopEndState& at) {
  const int32_t loopStart = at.run.gCurLine + 1;
  clScriptLine* start = StartToRunAtOnce(loopEnd, at, loopStart);
  if (!start) return;
  EnterStartAtOnce(at.run, at.loop, loopStart);
  LoopStartCmd(*start);
}

// The later pass of a counting loop that its loop end runs at once, in the call
// that remembered its start, when its bounds need no reading and its counter
// is stepped where it lies (which runs nothing): the start it would remember is
// the one remembered, and the re-entry flag it would clear is cleared, so
// neither is forgotten and set again. Looked at before anything else of the
// loop end, as it asks what the general way asks, in its order, and is done
// with fewer lookups: a loop end without an until condition, a start
// remembered in this call of this context, the start line to run at once. False
// when the pass must run the general way; nothing has changed then.
[[gnu::always_inline]] inline bool CountedAtOnce(const clScriptLine& loopEnd, RunState& run,
                                                 RunLoopState& loop) {
  RunInvocation* invocation = loop.current;
  if (!invocation || invocation->LoopStart.line == 0) return false;
  const LoopEndState at{run, loop, CurrentScript(), invocation};
  if (!RememberedInThisCall(invocation->LoopStart, at.script)) return false;
  const int32_t loopStart = invocation->LoopStart.line;
  const clScriptLine* start = StartToRunAtOnce(loopEnd, at, loopStart);
  LoopPlan* plan = start ? start->PlanOf<LoopPlan>() : nullptr;
  double end = 0;
  double step = 1;  // a counting plan has a variable
  if (!plan || !KnownBounds(*plan, end, step) || step == 0) return false;
  clVarContext& variables = *at.script.Variables;
  // A step that fails leaves its error pending and the counter at 0, as it
  // does in the general way.
  float counter = 0;
  bool inPlace = true;
  Guarded([&] {
    inPlace = variables.AddToExistingVar(plan->counterKey, plan->counterSlot, plan->variable, step,
                                         counter);
  });
  if (!inPlace) return false;
  EnterStartAtOnce(run, loop, loopStart);
  if (CounterPassedEnd(counter, end, step)) {
    EndLoop(invocation, loopStart);
  } else {
    SetReentry(run, invocation, false);
  }
  return true;
}

// A loop end whose until condition holds, or without a start remembered in its
// call: that start is the one that closes it by counting.
[[gnu::noinline]] void EndOrGoBackFound(RunState& run, RunInvocation* invocation,
                                        int32_t remembered, bool over) {
  const int32_t loopStart =
      remembered != 0 ? remembered : CurrentScript().LoopStartBefore(run.gCurLine);
  if (remembered != 0 || over) ForgetLoopStart(invocation);
  if (over) {
    if (loopStart != 0) Loops().Forget(loopStart);
    return;
  }
  if (loopStart != 0) GoBackTo(run, invocation, loopStart);
}

// A pass that walks the line's options: every first pass, and a later one whose
// bounds must be read or which has more to read than its bounds.
[[gnu::noinline]] void WalkedPass(const clScriptLine& line, RunState& run,
                                  RunInvocation* invocation, bool reentry) {
  const int32_t loopStart = run.gCurLine;
  const LoopPlan& plan = PlanOfLine(line);
  const uint64_t serial = plan.serial;
  LoopPass pass{plan.variable};
  if (!pass.variable.empty()) pass.step = 1;
  WalkOptions(line, plan, pass, reentry);
  // A special loop without an item ends at once, before its start is remembered.
  if (pass.emptyItem) {
    EndLoop(invocation, loopStart);
    return;
  }
  EndPass(run, invocation, loopStart, LoopEnds(line, serial, pass, reentry));
}

// Every loop end that is not a counting loop's pass run at once.
[[gnu::noinline]] void LoopEndWalked(const clScriptLine& line, RunState& run, RunLoopState& loop) {
  RunInvocation* invocation = loop.current;
  const bool over = UntilConditionHolds(line);
  // Nothing the loop end does from here on runs script code before the start
  // line runs.
  const LoopEndState at{run, loop, CurrentScript(), invocation};
  const int32_t remembered = RememberedStartHere(invocation, at.script);
  if (remembered != 0 && !over) {
    ForgetLoopStart(invocation);
    GoBackTo(run, invocation, remembered);
    RunStartAtOnce(line, at);
    return;
  }
  EndOrGoBackFound(run, invocation, remembered, over);
}

}  // namespace

void LoopStartCmd(clScriptLine& line) {
  RunInvocation* invocation = CurrentInvocation();
  const bool reentry = invocation && invocation->LoopReentry;
  RunState& run = Run();
  if (reentry) {
    // Stepping a counter by its name may run script code that moves the
    // counter of lines: the start is the line as it stood.
    const int32_t loopStart = run.gCurLine;
    if (const std::optional<bool> ends = CountedAgain(line)) {
      EndPass(run, invocation, loopStart, *ends);
      return;
    }
  }
  WalkedPass(line, run, invocation, reentry);
}

void LoopEndCmd(clScriptLine& line) {
  RunState& run = Run();
  RunLoopState& loop = CurrentState<RunLoopState>();
  if (CountedAtOnce(line, run, loop)) return;
  LoopEndWalked(line, run, loop);
}

void LeaveInnermostLoop() {
  const int32_t loopEnd = ForwardLoopScan(CurrentInvocation());
  if (loopEnd == 0) return;
  const int32_t loopStart = CurrentScript().LoopStartBefore(loopEnd);
  if (loopStart != 0) Loops().Forget(loopStart);
}

}  // namespace qz
