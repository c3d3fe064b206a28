#pragma once
// clTimer: a named script timer that runs a script label at intervals or once,
// on a Qt timer of the GUI thread. All timers of the program live in gTimers,
// keyed by name without regard to case. A tick runs the timer's label as an event
// routine in the timer's script context when the timer's condition holds (the
// "®" condition of the call line that made it, or its Condition expression); a
// timer that is not Continuous stops before its label runs. Releasing a timer
// stops it.
//
// A tick never enters the label of its own timer again while that label runs
// (the ticks meanwhile are dropped); labels of other timers may nest. The tick
// keeps its timer alive until the label has returned, so a label may stop or
// drop every timer, its own among them. While the tick is handled LETZTERTIMER
// names its timer. A tick after a stop request ends the program as a user abort;
// otherwise the finished timers are dropped after each tick.
//
// The system timer behind a timer is killed only while the timer runs: a stopped
// timer's old identifier may already belong to another timer.
#include <cstdint>
#include <memory>
#include <string>

#include "commands/variables/timer_backend.h"
#include "model/variables/keyed_collection.h"
#include "platform/runtime.h"

namespace qz {

class clScriptContext;
class clScriptLine;

class clTimer {
 public:
  explicit clTimer(std::string name);
  ~clTimer();
  clTimer(const clTimer&) = delete;
  clTimer& operator=(const clTimer&) = delete;

  std::string TimerName;
  std::string TimerEventName;  // empty: the label "Timer(<TimerName>)_Tick"
  bool Continuous = false;
  std::string Condition;  // for timers without CLine: an expression that must not be 0
  std::shared_ptr<const clScriptLine> CLine;  // a copy of the call line that made the timer
  std::weak_ptr<clScriptContext> cSContext;   // where the label runs

  // Milliseconds of the running timer; 0 never started; the last value <= 0
  // given (or -1 after a failed start) when stopped.
  int32_t Interval() const { return interval_; }
  // Above 0 starts or restarts the timer with that period; 0 or less stops a
  // running timer. A start the system refuses is reported as a script error.
  void Interval(int32_t NewInterval);
  // The identifier of the timer last started.
  int32_t GetTimerID() const { return timerId_; }

 private:
  friend void ScriptTimerProc(const std::shared_ptr<clTimer>& timer);
  // The system timer fired: the tick goes to the entry of gTimers that holds
  // this timer; a timer that is in no entry stops.
  void OnTick();

  // The backend of the timer's run time; it outlives the timers it serves.
  TimerBackend& backend_;
  int32_t interval_ = 0;
  int32_t timerId_ = 0;
  bool labelRunning_ = false;
};

struct TimerState {
  // Declared first, released last: releasing the timers kills their system timers.
  std::unique_ptr<TimerBackend> backend = std::make_unique<QtTimerBackend>();
  KeyedCollection<std::shared_ptr<clTimer>> gTimers;
};

inline KeyedCollection<std::shared_ptr<clTimer>>& gTimers() {
  return CurrentState<TimerState>().gTimers;
}

// The system timers of the run time; timers made afterwards use it.
inline TimerBackend& Timers() { return *CurrentState<TimerState>().backend; }

// The timer of that name, made and added when missing.
clTimer& GetTimer(const std::string& Name);

// Removes every timer that has stopped with a negative interval or whose script
// has at most one line; with Flag not 0 also every timer made by a call line.
void CleanupTimers(int16_t& Flag);

// One tick of a timer (the Qt timer's signal calls it).
void ScriptTimerProc(const std::shared_ptr<clTimer>& timer);

// True while a timer runs that will tick again in a script that can run its label.
bool TimersRunning();

}  // namespace qz
