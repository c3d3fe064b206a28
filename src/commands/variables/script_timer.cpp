#include "commands/variables/script_timer.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/calls/label_calls.h"
#include "core/errors/error_report.h"
#include "core/expressions/conditions.h"
#include "core/expressions/expression.h"
#include "core/run/program_end.h"
#include "core/state/sys_state.h"
#include "core/substitution/substitution.h"
#include "model/script/run_state.h"
#include "model/script/script_context.h"
#include "platform/raised_flag.h"

namespace qz {
namespace {

constexpr const char* kTimerConditionOption = "\xAE";

// A condition that cannot be evaluated does not hold.
bool ConditionHolds(const clTimer& timer) {
  try {
    if (timer.CLine)
      return CheckCondition(*timer.CLine, timer.CLine->GetOption(kTimerConditionOption, true));
    return timer.Condition.empty() || CalcExpr(SubstVars(timer.Condition)) != 0;
  } catch (const std::exception&) {
    return false;
  }
}

std::string LabelOf(const clTimer& timer) {
  if (!timer.TimerEventName.empty()) return timer.TimerEventName;
  return "Timer(" + timer.TimerName + ")_Tick";
}

// The label runs in the timer's own script, also while another routine runs
// there; a timer whose script has gone runs nothing. A failure in the label's
// run ends the tick, not the program.
void RunTimerLabel(const clTimer& timer) {
  std::shared_ptr<clScriptContext> context = timer.cSContext.lock();
  if (!context) return;
  int16_t mode = eventmode::kRestartable;
  try {
    CallEventLabelIn(std::move(context), LabelOf(timer), mode, false);
  } catch (const std::exception&) {
  }
}

// LETZTERTIMER names the ticking timer while its tick is handled; the name of an
// interrupted tick comes back afterwards.
class TickingTimerName {
 public:
  explicit TickingTimerName(const std::string& name)
      : previous_(std::exchange(SysState().LastTimerName, name)) {}
  ~TickingTimerName() { SysState().LastTimerName = std::move(previous_); }
  TickingTimerName(const TickingTimerName&) = delete;
  TickingTimerName& operator=(const TickingTimerName&) = delete;

 private:
  std::string previous_;
};

// A timer that will never run its label again: stopped for good, or its script
// is gone or has no lines to run.
bool Finished(const clTimer& timer) {
  if (timer.Interval() < 0) return true;
  const std::shared_ptr<clScriptContext> context = timer.cSContext.lock();
  return !context || context->LineCount() <= 1;
}

}  // namespace

clTimer::clTimer(std::string name) : TimerName(std::move(name)), backend_(Timers()) {}

clTimer::~clTimer() { Interval(-1); }

void clTimer::Interval(int32_t NewInterval) {
  const bool running = interval_ > 0;
  if (NewInterval <= 0) {
    if (running) {
      interval_ = NewInterval;
      backend_.Kill(timerId_);
    }
    return;
  }
  if (running) backend_.Kill(timerId_);
  interval_ = NewInterval;
  timerId_ = backend_.Start(NewInterval, [this] { OnTick(); });
  if (timerId_ != 0) return;
  interval_ = -1;
  ReportScriptError("Timer " + TimerName + " konnte nicht gestartet werden", "Timer-Start");
}

void clTimer::OnTick() {
  std::shared_ptr<clTimer> kept;
  for (const auto& entry : gTimers().Entries()) {
    if (entry.Value.get() == this) {
      kept = entry.Value;
      break;
    }
  }
  if (kept) {
    ScriptTimerProc(kept);
  } else {
    Interval(-1);
  }
}

clTimer& GetTimer(const std::string& Name) {
  auto& timers = gTimers();
  if (std::shared_ptr<clTimer>* found = timers.Find(Name)) return **found;
  auto timer = std::make_shared<clTimer>(Name);
  clTimer& made = *timer;
  (void)timers.Add(Name, std::move(timer));
  return made;
}

void CleanupTimers(int16_t& Flag) {
  auto& timers = gTimers();
  std::vector<std::string> finished;
  for (const auto& entry : timers.Entries()) {
    if (Finished(*entry.Value) || (Flag != 0 && entry.Value->CLine)) finished.push_back(entry.Key);
  }
  for (const std::string& key : finished) timers.Remove(key);
}

bool TimersRunning() {
  for (const auto& entry : gTimers().Entries()) {
    if (entry.Value->Interval() > 0 && !Finished(*entry.Value)) return true;
  }
  return false;
}

void ScriptTimerProc(const std::shared_ptr<clTimer>& timer) {
  {
    const TickingTimerName ticking(timer->TimerName);
    if (!timer->Continuous) timer->Interval(-1);
    if (!timer->labelRunning_ && ConditionHolds(*timer) && !Run().gStop) {
      const RaisedFlag running(timer->labelRunning_);
      RunTimerLabel(*timer);
    }
  }
  if (Run().gStop) QuitProgram(quitmode::kUserAbort);
  int16_t onlyFinished = 0;
  CleanupTimers(onlyFinished);
}

}  // namespace qz
