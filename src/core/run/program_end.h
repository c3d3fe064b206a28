#pragma once
// Every end of the program goes through QuitProgram: it stops the run and
// releases what the script built (windows, plug-ins, media, extracted files),
// then EndProgram releases the rest and ends the process with the exit code the
// script set (its low 8 bits), or with 0 when the raw command line holds "/++".
// It works from any nesting depth: the clean-up is explicit and the process ends
// through EndProcess, so no script code runs from a destructor on the way out.
//
// An end can be asked for again while one is under way: the routine
// "Programm_Abbruch" runs script code in the first step, and that code may end
// the program (the end command, Cancel in a box). Such a request never returns
// into the script: it carries on with the steps not yet begun and ends the
// process, so every step runs at most once.
//
// Beside them the three notification hooks of the run loop, which do nothing.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/runtime.h"

namespace qz {

// The QuitMode argument of QuitProgram.
namespace quitmode {
inline constexpr int16_t kUserAbort = 1;  // asked for by the user or the system
inline constexpr int16_t kByScript = -1;  // the script or its last line
inline constexpr int16_t kLeftLoop = 0;   // a main run left its loop otherwise
}  // namespace quitmode

struct ProgramEndState {
  bool quitting = false;  // an end is under way
  // The steps of the end under way not yet begun; each is taken off before it runs.
  std::deque<std::function<void()>> pending;
  // Ends the process with an exit code in place of EndProcess (tests); it must
  // not return.
  std::function<void(int exitCode)> endProcess;
};

ProgramEndState& ProgramEnd();

// Stops the run, releases what the script built and ends the process; while an
// end is under way, finishes that one instead.
[[noreturn]] void QuitProgram(int16_t QuitMode);
// Releases the rest and ends the process (or finishes the end under way); every
// step runs even when one fails.
[[noreturn]] void EndProgram();
// Ends the process at once with the exit code, without the steps above (the
// start-up failures, before the script built anything).
[[noreturn]] void EndProcessNow(int exitCode);

// The mouse pointer back to the default one, and visible; nothing while no
// display part is loaded (core/run/run_display.h).
void ResetMousePointer();

}  // namespace qz
