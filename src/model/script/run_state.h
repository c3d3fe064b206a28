#pragma once
// The run-state globals that the run loop and many commands share. Nested runs
// share them with the run they interrupt.
#include <cstdint>
#include <exception>
#include <new>
#include <string>

#include "platform/fault.h"
#include "platform/runtime.h"

namespace qz {

// The run-loop part of gMainState.
struct MainState {
  int16_t InSub = 0;     // -1 while a nested run of mode -2 executes
  int32_t EndLine = 0;   // last line a main run may execute
  int32_t Scratch = 0;   // scratch value of the inline commands within one line
  int16_t Mode = 0;      // 0 until the main run started, then 1
  int16_t LoopFlag = 0;  // the invocation's loop re-entry flag, kept for a resumed run
};

// A failure that a step left behind; the run loop clears it before every line.
struct PendingError {
  int32_t number = 0;
  std::string text;
  bool Pending() const { return number != 0; }
  void Clear() {
    number = 0;
    text.clear();
  }
};

struct RunState {
  int32_t gCurLine = 0;          // program counter, 1-based
  bool gStop = false;            // stop request
  bool gRunning = false;         // a run is active
  bool gOutsideCall = false;     // the extension manager runs script code outside a run
  int16_t gEndReason = 0;        // why the run ended
  bool gSuppressEvents = false;  // no event label runs while set
  bool gNoDoEvents = false;      // run option X
  bool gQueryMode = false;       // the substitution runs without side effects
  int16_t gMsgBoxResult = 0;     // the answer of the last message or question box
  MainState gMainState;
  PendingError gError;
};

inline RunState& Run() { return CurrentState<RunState>(); }

// Runs one step of a line; a fault it raises becomes the pending error and the
// step is abandoned: a ScriptFault with its own number and text, running out of
// memory as error 7, any other failure as error 5.
// The pending error is looked up only when a step fails: a step that succeeds,
// as nearly every one does, costs the call and nothing more.
template <class Step>
void Guarded(Step&& step) {
  try {
    step();
  } catch (const ScriptFault& fault) {
    PendingError& pending = Run().gError;
    pending.number = fault.Number();
    pending.text = fault.Text();
  } catch (const std::bad_alloc&) {
    PendingError& pending = Run().gError;
    pending.number = err::kOutOfMemory;
    pending.text = ErrorDescription(err::kOutOfMemory);
  } catch (const std::exception&) {
    PendingError& pending = Run().gError;
    pending.number = err::kIllegalCall;
    pending.text = ErrorDescription(err::kIllegalCall);
  }
}

}  // namespace qz
