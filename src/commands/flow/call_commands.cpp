// Calls, jumps, event timers and returns. A call in the main flow pushes its line
// on the return stack and the return pops it; inside a nested run each open call
// also lowers the run mode by 2, so a return at the nested run's own level (mode
// -2 or -3) leaves that run and its caller restores the counter.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/flow/control_flow.h"
#include "commands/flow/flow_exit.h"
#include "commands/variables/script_timer.h"
#include "core/calls/label_calls.h"
#include "core/expressions/conditions.h"
#include "core/expressions/expression.h"
#include "core/run/program_end.h"
#include "core/run/return_stack.h"
#include "core/run/run_loop.h"
#include "core/substitution/prepared_calculation.h"
#include "core/substitution/substitution.h"
#include "core/support/shared_helpers.h"
#include "model/script/interpreter_hooks.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "model/variables/call_scopes.h"
#include "model/variables/var_context.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "services/system_service.h"

namespace qz {
namespace {

constexpr const char* kConditionOption = "\xAE";
constexpr std::string_view kObjectEventPrefix = "EREIGNIS:";
constexpr float kShortestTimerSeconds = 0.05f;

// A context the caller keeps alive for the duration of a call, handed on
// without taking a share in it.
std::shared_ptr<clScriptContext> Borrowed(clScriptContext* context) {
  return std::shared_ptr<clScriptContext>(std::shared_ptr<clScriptContext>(), context);
}

// Option I: the label runs every V seconds (1 without V) from a script timer
// named after it; V 0 removes that timer; no label removes every timer made by a
// call line.
void EventTimer(const clScriptLine& line) {
  const std::string label = line.GetOption(" ", true);
  if (label.empty()) {
    int16_t withCallLines = -1;
    System().CleanupTimers(withCallLines);
    return;
  }
  const std::string every = line.GetOption("V", true);
  float seconds = every.empty() ? 1.0f : static_cast<float>(CalcExpr(every));
  if (seconds > 0 && seconds < kShortestTimerSeconds) seconds = kShortestTimerSeconds;
  if (seconds == 0) {
    gTimers().Remove(label);
    return;
  }
  const std::optional<int32_t> milliseconds = RoundToInt32(static_cast<double>(seconds) * 1000);
  if (!milliseconds) RaiseError(err::kOverflow);
  std::unique_ptr<clScriptLine> copy;
  CloneScriptLine(line, copy, true);
  clTimer& timer = GetTimer(label);
  timer.CLine = std::move(copy);
  timer.cSContext = Scripts().gCurrentScript;
  timer.TimerEventName = label;
  timer.Continuous = line.OptionPresent("S");
  timer.Interval(*milliseconds);
}

// "EREIGNIS:Label" in a script object's context runs the label of the context
// that owns the object, as an event routine there.
void CallObjectEvent(const std::string& label, const std::string& args) {
  clScriptContext& own = CurrentScript();
  if (own.ObjectName.empty()) return;
  const std::string event(TrimBlanks(std::string_view(label).substr(kObjectEventPrefix.size())));
  clScriptContext* owner = own.ParentContext;
  const int32_t found = FindCallLabel(owner, event, own.ObjectName, own.ObjectID, args);
  if (found < 0) return;
  int16_t mode = 1;
  CallEventLabelIn(Borrowed(owner), "#" + std::to_string(found), mode, false);
  owner->Variables->KillParaValues("");
}

void ReportMissingLabel(const std::string& label) {
  MessageBox("Unterprogramm\r\n" + label + "\r\nMarke nicht gefunden!", "Ung\xFCltiges Sprungziel!",
             mb::kIconError);
  LeaveRunLoop();
}

void GoTo(int32_t labelLine, bool call) {
  RunState& run = Run();
  if (call) {
    ReturnStack(stackop::kPush, run.gCurLine);
    RunInvocation* invocation = CurrentInvocation();
    if (invocation && invocation->RunMode < runmode::kResume) {
      invocation->RunMode = static_cast<int16_t>(invocation->RunMode - runmode::kCallStep);
    }
  }
  EnterLocalScope(labelLine);
  run.gCurLine = labelLine;
}

// A return closes the local variable scope of its routine, also when its
// condition keeps it from returning.
void CloseLocalScope() {
  clScriptContext& script = CurrentScript();
  if (!script.Variables || !script.Variables->LVParentContext) return;
  std::shared_ptr<clVarContext> outer = script.Variables->LVParentContext;
  EndCallScope(std::exchange(script.Variables, std::move(outer)));
}

// Where a return line's options stand and how its value is read, looked up once:
// a function called in a loop returns through the same line on every call.
struct ReturnOptions {
  int32_t conditionAt = 0;  // 0: no condition
  int32_t valueAt = 0;      // 0: no value option
  bool calculated = false;  // option B
  bool asWritten = false;   // option O
};

// What a return line gives when its value is one variable's reference "[name]"
// and nothing else (substituted, not calculated): the name made ready for
// lookups and where it was last found, so a function called in a loop reads its
// value without expanding the text. A value to calculate keeps its prepared
// text, so a function called in a loop does not look it up on every return.
// Kept with the line, which drops it whenever its options change (and their
// prepared texts with them).
struct ReturnPlan final : LinePlan {
  ReturnOptions options;
  const PreparedText* calculation = nullptr;  // nullptr: none prepared
  std::string name;  // empty: the value is read the general way
  VarKey key;
  VarSlot slot;
  KeywordMemo keyword;
};

// The line's plan made on its first return (or after its options changed).
[[gnu::noinline]] ReturnPlan& NewReturnPlan(const clScriptLine& line) {
  auto plan = std::make_unique<ReturnPlan>();
  ReturnOptions& options = plan->options;
  options.conditionAt = line.FindOption(" ");
  options.valueAt = line.FindOption("A");
  options.calculated = line.OptionPresent("B");
  options.asWritten = line.OptionPresent("O");
  const std::string_view value = line.OptionAt(options.valueAt).Value;
  if (options.calculated && !options.asWritten && options.valueAt != 0) {
    plan->calculation = line.PreparedOption(options.valueAt);
  }
  if (!options.asWritten && !options.calculated && value.size() > 2 && value.front() == '[' &&
      value.back() == ']') {
    plan->name = value.substr(1, value.size() - 2);
    plan->key = VarKey(plan->name);
  }
  ReturnPlan& kept = *plan;
  line.KeepPlan(std::move(plan));
  return kept;
}

ReturnPlan& ReturnPlanOf(const clScriptLine& line) {
  if (ReturnPlan* plan = line.PlanOf<ReturnPlan>()) return *plan;
  return NewReturnPlan(line);
}

// The variable a return line's value reads as it stands, when reading it needs
// no expansion; nullptr otherwise.
const SimpleVar* ReturnedVariable(ReturnPlan& plan) {
  if (plan.name.empty()) return nullptr;
  const InterpreterHooks& hooks = Interpreter();
  if (!hooks.Prepare || !hooks.Expand) return nullptr;
  return VariableAsReferenceReads(plan.name, plan.key, plan.slot, plan.keyword);
}

// Option A calculated: as written with O, else through its prepared form.
double CalculatedValue(const clScriptLine& line, const ReturnOptions& options,
                       const PreparedText* prepared) {
  if (options.asWritten) return CalcExpr(line.GetOption("A"));
  if (prepared) return CalcOption(line, options.valueAt, *prepared);
  return CalcOption(line, options.valueAt);
}

// Stores option A in the current script: substituted unless O; with B
// calculated (through its prepared form when it is substituted, as an
// assignment's calculation is) and written into the room the last value left,
// as is a plain variable's text. The plan is the line's as it stands now.
void SetReturnValue(const clScriptLine& line, ReturnPlan& plan) {
  if (const SimpleVar* variable = ReturnedVariable(plan)) {
    CurrentScript().ReturnValue = variable->Value;
    return;
  }
  // Taken from the plan first: script code run below may edit the line.
  const ReturnOptions options = plan.options;
  // The value is worked out first: expanding it may run script code.
  if (options.calculated) {
    FormatNumberInto(CalculatedValue(line, options, plan.calculation), CurrentScript().ReturnValue);
    return;
  }
  std::string value = line.GetOption("A", !options.asWritten);
  CurrentScript().ReturnValue = std::move(value);
}

void ReportReturnWithoutCall() {
  MessageBox(
      "'Zur\xFC"
      "ck' ohne Aufruf!",
      "Aufruf fehlt!", mb::kIconError);
  LeaveRunLoop();
}

}  // namespace

int32_t FindObjLabel(clScriptContext* context, const std::string& labelName,
                     const std::string& objName, const std::string& objID) {
  if (!context) return -1;
  if (!objName.empty()) {
    if (!objID.empty()) {
      const int32_t index = context->GetLabelIndex(objName + "(" + objID + ")_" + labelName);
      if (index >= 0) return index;
    }
    const int32_t index = context->GetLabelIndex(objName + "_" + labelName);
    if (index >= 0) return index;
  }
  return context->GetLabelIndex(labelName);
}

int32_t FindCallLabel(clScriptContext* context, const std::string& label,
                      const std::string& objName, const std::string& objID,
                      const std::string& args) {
  const std::string withParameters = label.find('(') != std::string::npos ? label : label + "(*)";
  int32_t index = FindObjLabel(context, withParameters, objName, objID);
  if (index < 0) index = FindObjLabel(context, label, objName, objID);
  if (index < 0) return index;
  BindCallParameters(*context, label, context->Cmd(index), args);
  return index;
}

void CallCmd(clScriptLine& line) {
  if (line.OptionPresent("I")) {
    EventTimer(line);
    return;
  }
  RunState& run = Run();
  const bool holds = CheckCondition(line, line.GetOption(kConditionOption, true));
  if (run.gStop) {
    LeaveRunLoop();
    return;
  }
  if (!holds) return;
  const std::string label = line.GetOption(" ", true);
  const std::string args = line.GetOption("A", true);
  if (label.size() >= kObjectEventPrefix.size() &&
      EqualsNoCase(std::string_view(label).substr(0, kObjectEventPrefix.size()),
                   kObjectEventPrefix)) {
    CallObjectEvent(label, args);
    return;
  }
  CurrentScript();
  // Binding the arguments may run script code; the context stays for the call.
  const std::shared_ptr<clScriptContext> script = Scripts().gCurrentScript;
  const int32_t found = FindCallLabel(script.get(), label, "", "", args);
  if (found >= 0) {
    GoTo(found, !line.OptionPresent("P"));
  } else if (!line.OptionPresent("R")) {
    ReportMissingLabel(label);
  }
}

void ReturnCmd(clScriptLine& line) {
  RunState& run = Run();
  CloseLocalScope();
  if (!run.gRunning) {
    LeaveRunLoop();
    return;
  }
  // A line without a condition returns without looking for one, and its plan
  // serves for the value as well.
  ReturnPlan* plan = &ReturnPlanOf(line);
  if (const int32_t conditionAt = plan->options.conditionAt; conditionAt != 0) {
    const std::string condition = line.ExpandedOption(conditionAt);
    if (!condition.empty()) {
      const bool holds = CheckCondition(line, condition);
      if (run.gStop) {
        LeaveRunLoop();
        return;
      }
      if (!holds) return;
    }
    // The condition may have run script code that laid the line out anew.
    plan = &ReturnPlanOf(line);
  }
  SetReturnValue(line, *plan);
  if (RunInvocation* invocation = CurrentInvocation()) {
    const int16_t mode = invocation->RunMode;
    if (mode == runmode::kSubroutine || mode == runmode::kContextLabel) {
      LeaveRunLoop();
      return;
    }
    if (mode < runmode::kContextLabel) {
      invocation->RunMode = static_cast<int16_t>(mode + runmode::kCallStep);
    }
  }
  int32_t callLine = -1;
  ReturnStack(stackop::kPop, callLine);
  if (callLine < 0) {
    ReportReturnWithoutCall();
    return;
  }
  run.gCurLine = callLine;
}

}  // namespace qz
