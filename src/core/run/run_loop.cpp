// The loop keeps the context it runs alive for the duration of each line (a
// shared reference), so a handler that swaps the current script cannot pull the
// line from under it. Program ends go through QuitProgram, which never returns.
#include "core/run/run_loop.h"

#include <pthread.h>

#include <QCoreApplication>
#include <exception>
#include <memory>
#include <new>
#include <utility>

#include "core/run/dispatch.h"
#include "core/run/file_change_stamp.h"
#include "core/run/program_end.h"
#include "core/run/run_preparation.h"
#include "model/script/command_numbers.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "platform/app/core_application.h"
#include "platform/fault.h"
#include "platform/files/start_facts.h"
#include "platform/process/stop_signals.h"
#include "services/extension_service.h"
#include "services/window_service.h"

namespace qz {
namespace {

constexpr int16_t kEndLastLine = 7;
constexpr int16_t kEndByAbort = 1;
constexpr int16_t kTrue16 = -1;

RunLoopState& Loop() { return CurrentState<RunLoopState>(); }

// Makes an invocation the current one for its lifetime.
class ActiveInvocation {
 public:
  ActiveInvocation(RunLoopState& state, RunInvocation& invocation)
      : state_(state), previous_(state_.current) {
    invocation.Enclosing = previous_;
    state_.current = &invocation;
    ++state_.depth;
  }
  ~ActiveInvocation() {
    state_.current = previous_;
    --state_.depth;
  }
  ActiveInvocation(const ActiveInvocation&) = delete;
  ActiveInvocation& operator=(const ActiveInvocation&) = delete;

 private:
  RunLoopState& state_;
  RunInvocation* previous_;
};

// The lowest address this thread's stack may grow to; 0 when it is not known.
uintptr_t LowestStackAddress() {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
  void* address = nullptr;
  size_t size = 0;
  const bool known = pthread_attr_getstack(&attributes, &address, &size) == 0;
  pthread_attr_destroy(&attributes);
  return known ? reinterpret_cast<uintptr_t>(address) : 0;
}

// The lowest address a nested run may start at: the reserve above the lowest
// address of this thread's stack; 1 when that is not known (any will do).
uintptr_t NestingFloor() {
  const uintptr_t lowest = LowestStackAddress();
  return lowest == 0 ? 1 : lowest + kStackReserve;
}

bool StackRoomForNesting() {
  // Worked out on the thread's first nested run: a floor made at its
  // definition would be asked whether it is made on every run.
  thread_local uintptr_t lowestStart = 0;
  if (lowestStart == 0) [[unlikely]]
    lowestStart = NestingFloor();
  return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) >= lowestStart;
}

// The outermost run starts where its thread's stack is nearly empty: only a
// nested run asks where the stack ends, which reads the process's memory map.
bool NestingAllowed(const RunLoopState& loop) {
  return loop.depth < kMaxRunDepth && (loop.depth == 0 || StackRoomForNesting());
}

// Lets Qt process its pending events (timers, window messages, event routines)
// when the last time lies kEventPumpInterval back. The loop calls it every
// kLinesPerClockLook lines.
void PumpEvents() {
  RunLoopState& state = Loop();
  state.linesSinceClockLook = 0;
  // A stop signal is heard also by a script that lets no events through.
  PollStopSignal();
  // So is what waits for the first events (a peer finds the run's socket).
  EventsDue();
  if (Run().gNoDoEvents || !QCoreApplication::instance()) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - state.lastPump < kEventPumpInterval) return;
  state.lastPump = now;
  MarkFilesMayHaveChanged();
  QCoreApplication::processEvents();
}

void DispatchLine(const DispatchTables& tables, clScriptLine& line, int32_t command) {
  LineDispatched();
  NoteCommandForFileChanges(command);
  if (command == kExtensionCommand) {
    Extensions().ExtensionExecute(line);
  } else if (command > kLastBuiltinCommand) {
    Extensions().PluginExecute(command, line.Serialized());
  } else if (command > 0) {
    if (const CommandHandler& handler = tables.commands[command]) handler(line);
  }
}

// The two dialogs whose pending error ends the run.
void ActOnPendingError(RunState& run, RunInvocation& invocation, int32_t command) {
  if (!run.gError.Pending()) return;
  if (command == kChooseFileCommand) {
    run.gEndReason = kEndByAbort;
    QuitProgram(quitmode::kByScript);
  } else if (command == kChooseFontCommand) {
    invocation.Exit = LineExit::kLeave;
  }
}

// The last steps of every line, skipped ones included: a counter on the last line
// of the script that is current now ends the program, else it moves on.
void AdvanceCounter(RunState& run, const clScriptContext& script) {
  if (run.gCurLine == script.LineCount()) {
    run.gEndReason = kEndLastLine;
    QuitProgram(quitmode::kByScript);
  }
  ++run.gCurLine;
}

// A nested routine asked for before the main run has started does not run.
bool RefusedBeforeMainRun(const RunState& run, const RunInvocation& invocation) {
  return run.gMainState.Mode == 0 && invocation.RunMode == runmode::kSubroutine &&
         invocation.StartLine != invocation.EndBound && !run.gOutsideCall;
}

bool Skipped(const clScriptLine& line) {
  return line.Command == kSkippedCommand || (line.Flags & lineflag::kSwitchedOff) != 0;
}

// The end of a run that stops the program: the last line, or a main run that has
// started. Before any main run nothing ends, and the mouse pointer comes back.
void FinalSteps() {
  RunState& run = Run();
  if (run.gCurLine == CurrentScript().LineCount()) {
    run.gEndReason = kEndLastLine;
    QuitProgram(quitmode::kByScript);
  } else if (run.gMainState.Mode != 0) {
    QuitProgram(quitmode::kLeftLoop);
  }
  ResetMousePointer();
}

bool KeepsWindowsOpen(int32_t lineIndex) {
  const clScriptLine* line = CurrentScript().Cmd(lineIndex);
  return line && (line->Flags & lineflag::kKeepWindowsOpen) != 0;
}

void LeaveLoop(RunState& run, const RunInvocation& invocation) {
  if (invocation.RunMode == runmode::kContextLabel) return;
  if (invocation.RunMode == runmode::kSubroutine) {
    run.gMainState.InSub = 0;
    return;
  }
  if (run.gRunning && !KeepsWindowsOpen(run.gCurLine)) {
    Guarded([] { Windows().UnloadStatusWindow(); });
    Guarded([] { Windows().CloseAllViews(); });
  }
  FinalSteps();
}

// Whether an enclosing run holds the context while its line, which started this
// run, goes on: then this run needs no hold of its own.
bool HeldByEnclosingRun(const RunInvocation& invocation, const clScriptContext* script) {
  for (const RunInvocation* outer = invocation.Enclosing; outer; outer = outer->Enclosing) {
    if (outer->HeldScript == script) return true;
  }
  return false;
}

// Takes the context that has become current: held while it stays current, unless
// a run this one is nested in holds it (a nested run of a routine of the same
// context leaves the hold to that run).
void HoldScript(RunInvocation& invocation, clScriptContext* script,
                std::shared_ptr<clScriptContext>& hold, const ScriptState& scripts) {
  invocation.HeldScript = script;
  if (HeldByEnclosingRun(invocation, script)) {
    hold.reset();
  } else {
    hold = scripts.gCurrentScript;
  }
}

// The hold of the context the lines run in. It ends with the lines: the end
// steps that follow hold nothing, and neither the runs they start nor a call
// asking what the run holds (HeldScript) may count on it.
struct ScriptHold {
  explicit ScriptHold(RunInvocation& invocation) : invocation(invocation) {}
  ~ScriptHold() { invocation.HeldScript = nullptr; }
  ScriptHold(const ScriptHold&) = delete;
  ScriptHold& operator=(const ScriptHold&) = delete;

  RunInvocation& invocation;
  std::shared_ptr<clScriptContext> hold;
};

// Runs one line that is not skipped, with the steps after it. True when the run
// goes on with the next line; otherwise `leave` tells whether it ends with the
// end steps (true) or returns at once (a wait took over).
bool RunLine(RunState& run, RunLoopState& loop, RunInvocation& invocation,
             const DispatchTables& tables, clScriptLine& line, bool& leave) {
  const int32_t command = line.Command;
  run.gError.Clear();
  invocation.OptionIndex = 0;
  invocation.Exit = LineExit::kNext;
  Guarded([&] { DispatchLine(tables, line, command); });
  ActOnPendingError(run, invocation, command);
  if (invocation.Exit != LineExit::kNext) [[unlikely]] {
    leave = invocation.Exit == LineExit::kLeave;
    return false;
  }
  run.gSuppressEvents = false;
  if (++loop.linesSinceClockLook >= kLinesPerClockLook) [[unlikely]]
    Guarded(PumpEvents);
  leave = true;
  return !run.gStop;
}

// Runs lines until the run is to end. True: leave with the end steps; false: return
// at once (a wait took over, or a routine was refused before the main run).
bool RunLines(RunState& run, RunLoopState& loop, RunInvocation& invocation) {
  ScriptHold held(invocation);
  std::shared_ptr<clScriptContext>& hold = held.hold;
  ScriptState& scripts = Scripts();
  const DispatchTables& tables = Dispatch();
  // The current context, looked up once a line: a line may make another one
  // current, or none, and the next one is made then.
  clScriptContext* script = &CurrentScriptOf(scripts);
  while (run.gCurLine <= invocation.EndBound) {
    if (invocation.HeldScript != script) [[unlikely]]
      HoldScript(invocation, script, hold, scripts);
    clScriptLine* line = script->Cmd(run.gCurLine);
    // A counter outside the script (a missing start label, a moved counter) ends
    // the run as if it had passed the end.
    if (!line) return true;
    if (RefusedBeforeMainRun(run, invocation)) [[unlikely]] {
      run.gStop = true;
      FinalSteps();
      return false;
    }
    if (!Skipped(*line)) {
      bool leave = true;
      if (!RunLine(run, loop, invocation, tables, *line, leave)) return leave;
    }
    script = &CurrentScriptOf(scripts);
    AdvanceCounter(run, *script);
  }
  return true;
}

// The entry steps that depend on the mode.
void EnterMode(RunState& run, RunInvocation& invocation) {
  MainState& main = run.gMainState;
  switch (invocation.RunMode) {
    case runmode::kMain:
      Guarded(PrepareRun);
      main.InSub = 0;
      main.LoopFlag = 0;
      invocation.LoopReentry = false;
      break;
    case runmode::kResume:
      invocation.LoopReentry = main.LoopFlag != 0;
      break;
    case runmode::kSubroutine:
      main.InSub = kTrue16;
      break;
    default:
      break;
  }
}

}  // namespace

bool RunWaitsForUser() {
  const RunLoopState& loop = Loop();
  return loop.current ? loop.current->WaitsInModalWindow : loop.mainWaitsForEvents;
}

ModalWaitMark::ModalWaitMark() : invocation_(Loop().current) {
  if (!invocation_) return;
  before_ = std::exchange(invocation_->WaitsInModalWindow, true);
}

ModalWaitMark::~ModalWaitMark() {
  if (invocation_) invocation_->WaitsInModalWindow = before_;
}

// The empty statement the compiler must keep makes the call stay as well.
void LineDispatched() { asm volatile(""); }

void RunScript(int32_t& StartLine, int16_t& RunMode) {
  RunState& run = Run();
  MainState& main = run.gMainState;
  const int32_t lineCount = CurrentScript().LineCount();
  if (lineCount == 0) return;
  if (RunMode == runmode::kResume && main.Mode == 0) {
    run.gCurLine = StartLine;
    FinalSteps();
    return;
  }
  RunLoopState& loop = Loop();
  if (!NestingAllowed(loop)) {
    if (!run.gStop) ReportStackOverflow();
    return;
  }
  RunInvocation invocation{RunMode};
  invocation.StartLine = StartLine;
  if (RunMode == runmode::kMain) {
    main.EndLine = lineCount;
    main.Mode = runmode::kMain;
  }
  invocation.EndBound = RunMode == runmode::kMain ? main.EndLine : lineCount;
  ActiveInvocation active(loop, invocation);
  EnterMode(run, invocation);
  run.gCurLine = StartLine;
  const bool mainRun = RunMode == runmode::kMain || RunMode == runmode::kResume;
  if (mainRun) loop.mainWaitsForEvents = false;
  // Script code may change what the start read once.
  ForgetStartFacts();
  if (RunLines(run, loop, invocation)) {
    LeaveLoop(run, invocation);
  } else if (mainRun) {
    loop.mainWaitsForEvents = true;
  }
}

}  // namespace qz
