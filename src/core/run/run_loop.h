#pragma once
// RunScript, the one interpreter loop: it runs the lines of the current script
// from a start line, dispatches each line on its command number through the
// command table of Dispatch() (-1 to the extension manager, numbers above 56 to the
// plug-ins, unused numbers do nothing) and decides when a run, and with it the
// program, ends. Event routines, subroutines of other contexts and the resumption
// of a timed wait are nested calls of RunScript on the same thread.
//
// Every step of a line runs guarded: a handler that raises a fault is abandoned
// and its fault becomes the pending error (Run().gError), which the loop clears
// before the next line. Between lines the loop lets Qt process its events, at
// most every few milliseconds, looking at the clock every few dozen lines (run
// option X switches this off).
//
// Nesting is bounded: a run deeper than the return stack allows, or one that
// would leave too little of the thread's stack, is refused with the stack
// overflow error instead of overflowing the stack.
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "core/run/return_stack.h"
#include "platform/runtime.h"

namespace qz {

class clScriptContext;

// Run modes, the RunMode argument of RunScript.
namespace runmode {
inline constexpr int16_t kMain = 1;           // the main run, from the program entry
inline constexpr int16_t kResume = -1;        // the main run goes on after a timed wait
inline constexpr int16_t kSubroutine = -2;    // an event routine or subroutine, until its return
inline constexpr int16_t kContextLabel = -3;  // a label of another script context
// A call inside a nested run lowers the mode by this step; its return raises it.
inline constexpr int16_t kCallStep = 2;
}  // namespace runmode

// How a command that the loop runs wants its line to end.
enum class LineExit {
  kNext,    // the after-line steps follow
  kLeave,   // leave the loop now, with its end steps (a missing label, a nested return)
  kReturn,  // return at once without the end steps (a wait took over the run)
};

// The loop start that ran last in an invocation and has not been used or
// cleared since, with the script context and the call it ran in (the depth of
// the return stack and the line of the call on its top): a loop end goes back to
// it only in that call in that context, so a routine left from inside its own
// loop leaves nothing for its caller's loop end, nor for the next routine the
// caller calls.
struct RememberedLoopStart {
  int32_t line = 0;  // 0: none
  const clScriptContext* context = nullptr;
  size_t level = 0;
  int32_t callLine = 0;
};

// One invocation of RunScript, as the commands it runs see it. Nested invocations
// have their own; CurrentInvocation gives the innermost.
struct RunInvocation {
  int16_t& RunMode;  // the caller's mode; calls and returns in a nested run move it
  int32_t StartLine = 0;
  int32_t EndBound = 0;      // the last line this invocation may run
  int32_t OptionIndex = 0;   // of option walks; 0 before every line
  bool LoopReentry = false;  // the loop re-entry flag
  RememberedLoopStart LoopStart{};
  LineExit Exit = LineExit::kNext;
  // The invocation this one runs inside (nullptr for the outermost), and the
  // script context its loop holds while its line runs (nullptr once its lines
  // have ended): alive until that line ends.
  const RunInvocation* Enclosing = nullptr;
  clScriptContext* HeldScript = nullptr;
  // Its line shows a window modally and waits until the window goes: the
  // routines the window's events start run inside that line.
  bool WaitsInModalWindow = false;
};

// The state of the run loop: the invocation running the current line (nullptr
// outside every run) and the pace of its looks at the clock.
struct RunLoopState {
  RunInvocation* current = nullptr;
  int32_t depth = 0;  // invocations active
  // The main run returned from its loop to a wait (endless, or a timed wait
  // armed): the script lives on events until a timed wait resumes it.
  bool mainWaitsForEvents = false;
  std::chrono::steady_clock::time_point lastPump{};
  int32_t linesSinceClockLook = 0;
};

// The invocation running the current line; nullptr outside every run. Inline:
// the loop commands ask on every pass.
inline RunInvocation* CurrentInvocation() { return CurrentState<RunLoopState>().current; }

// Whether the run waits for the user, so that no line sees a stop request until
// the user does something more: the main run returned from its loop to wait for
// events, or the running line waits in a window shown modally.
bool RunWaitsForUser();

// Marks the running line, for its lifetime, as waiting in a window shown modally.
class ModalWaitMark {
 public:
  ModalWaitMark();
  ~ModalWaitMark();
  ModalWaitMark(const ModalWaitMark&) = delete;
  ModalWaitMark& operator=(const ModalWaitMark&) = delete;

 private:
  RunInvocation* invocation_;
  bool before_ = false;
};

// Runs lines of the current script from StartLine in the given mode.
void RunScript(int32_t& StartLine, int16_t& RunMode);

// Called for every line the loop dispatches; does nothing. Kept out of line for
// the script mutator (fuzz/mutate_scripts.py), which breaks on it to tell a run
// that still moves from line to line from a hung one: do not rename or inline it.
[[gnu::noinline]] void LineDispatched();

// The longest the loop goes without letting Qt process events.
inline constexpr std::chrono::milliseconds kEventPumpInterval{5};
// Lines between two looks at the clock for that interval: reading the clock costs
// more than a simple line.
inline constexpr int32_t kLinesPerClockLook = 32;

// The stack a nested run must find free below its caller: room for the deepest
// handler with a modal dialog and Qt's event processing.
inline constexpr size_t kStackReserve = 512 * 1024;

// The most invocations of RunScript active at once: the main run and one nested
// run for each entry the return stack may hold.
inline constexpr int32_t kMaxRunDepth = kReturnStackLimit + 1;

}  // namespace qz
