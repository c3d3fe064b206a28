#pragma once
// The wait command (31): the script waits until a time has passed (P), a key
// (K, with a modifier mask Q) or any key (Y) is pressed, an expression is true
// (A; a text comparison with X), a window is in front (C) or gone (L then C), or a
// date (D, R keeps waiting) or a time of day (T) has come; any one met test ends
// the wait. A busy wait (B) polls inside the line and lets Qt process events
// between polls; a timed wait returns from the run loop and a Qt timer polls
// until ContinueAfterWait finds the wait over and resumes the run after the wait
// line: the main run in mode -1, an event routine or subroutine through
// RunSubAt. An endless wait (E) returns from the run loop for good; inside a
// routine it is refused with a box and stops the run.
//
// Several timed waits may be pending at once (the main flow and any number of
// event routines): each keeps its own line, copy, timer and the script context
// it was armed in, and each is resumed in that context. Deadlines count on a
// monotonic millisecond clock of 64 bits (time since boot, as the TICKS keyword
// reads it in 32 bits), so no wait breaks when a 32-bit tick count wraps; a
// target tick count that the script itself gives (option S, a TICKS value) is
// read as a 32-bit count and placed on that clock when the wait starts. A tick
// that finds the run stopped ends the wait's run: a waiting main flow then ends
// the program, a waiting routine is dropped.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "model/script/command_numbers.h"
#include "platform/runtime.h"

class QTimer;

namespace qz {

class clScriptContext;
class clScriptLine;

// How often a timed or busy wait tests its condition; waits for an expression
// alone (costly to evaluate) test less often.
inline constexpr std::chrono::milliseconds kWaitPoll{10};
inline constexpr std::chrono::milliseconds kExpressionWaitPoll{250};

// One timed wait that has returned from its run and waits for its timer.
struct PendingWait {
  PendingWait();
  ~PendingWait();
  PendingWait(const PendingWait&) = delete;
  PendingWait& operator=(const PendingWait&) = delete;

  int32_t WaitLine = 0;                      // the wait line; the run goes on after it
  std::unique_ptr<clScriptLine> WaitCopy;    // the tests; none: over at the next tick
  bool WaitInSub = false;                    // armed in an event routine or subroutine
  std::vector<int32_t> openCalls;            // that routine's calls, off the return stack
  std::shared_ptr<clScriptContext> context;  // the script context it was armed in
  int16_t loopFlag = 0;                      // the main run's loop re-entry flag then
  std::unique_ptr<QTimer> Timer1;            // polls the tests
  bool testing = false;                      // a test is under way (it may show a box)
  uint64_t serial = 0;                       // the count of waits armed before it, plus 1
};

using TickSource = std::function<int64_t()>;

struct WaitState {
  std::vector<std::unique_ptr<PendingWait>> pending;  // in the order they were armed
  TickSource ticks;    // the clock of the deadlines; empty: milliseconds since boot
  uint64_t armed = 0;  // the timed waits armed so far
};

WaitState& Waits();

// Milliseconds on the clock of the deadlines: since boot, suspended time included,
// unless a test set another source.
int64_t TickCount();

// Command 31 on the current line. Returns 0.
int WaitCmd(clScriptLine& line);

// True when one of the line's tests is met (false while the run is stopped).
// A date or time that is no date or time is reported as a script error and
// makes the whole test false.
bool CheckWaitCondition(const clScriptLine& line);

// True while a timed wait can still resume the script.
bool WaitPending();

// True while an event routine or subroutine waits in a timed wait armed after
// the count of armed waits was `armedBefore`: a routine started then is still
// under way (it returned to its caller at the wait and resumes later).
bool RoutineWaitPendingSince(uint64_t armedBefore);

// Stops every timer and forgets the pending waits (at program end).
void DropPendingWaits();

}  // namespace qz
