#pragma once
// The signals that ask the program to stop (SIGTERM, SIGHUP, SIGINT) end it
// through its own end, as any end the user or the system asks for: the handler
// only notes the signal and wakes the event loop through a pipe; the program's
// thread then runs `onStop`, from the event loop (also inside a dialog's loop) or
// from PollStopSignal, which loops that process no events call. A second signal
// while that end runs (a routine of the script that does not end) ends the
// process at once with 128 + the signal's number.
#include <functional>

namespace qz {

// Installs the handlers; onStop gets the signal's number and is run once.
void CatchStopSignals(std::function<void(int signal)> onStop);

// Runs onStop when a signal came that was not acted on yet.
void PollStopSignal();

}  // namespace qz
