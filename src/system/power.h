#pragma once
// Ending the session, shutting down, restarting, standby and hibernation. The
// requests go to logind on the system bus (org.freedesktop.login1) and nowhere
// else; the display layer, which holds the bus connection, makes the call. With
// QUAZOR_NO_POWER=1 in the environment (every test sets it) a request is only
// recorded: it is written to stderr and kept in PowerRequests(), and it counts
// as accepted unless a test says otherwise.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace qz {

enum class PowerRequest { kLogOff, kShutDown, kRestart, kStandby, kHibernate };

struct PowerState {
  struct Recorded {
    PowerRequest request;
    bool forced;
  };
  std::vector<Recorded> recorded;  // the requests made while they are only recorded
  bool recordedAnswer = true;      // what a recorded request answers
  // Asks logind for the request; true when it accepted. Filled by the display
  // layer; until then logind cannot be reached and every request is refused, as
  // without a system bus.
  std::function<bool(PowerRequest request)> AskLogind = [](PowerRequest) { return false; };
};

inline PowerState& PowerRequests() { return CurrentState<PowerState>(); }

// logind's method for the request ("PowerOff", "Suspend", ...).
const char* LogindMethod(PowerRequest request);

// Asks the system for the request; true when it accepted. forced: the session
// ends even if programs in it would hold it up.
bool RequestPower(PowerRequest request, bool forced);

// Mode 0 logs off, 2 restarts, any other mode from 0 up shuts down; afterwards
// the program ends as a user abort (end reason 2), whether the system accepted
// or not. Mode -2 hibernates, any other negative mode is standby; when the system
// refuses, the script error "Standby/Ruhezustand nicht möglich", and the program
// goes on.
void ShutdownWindows(int16_t Mode, int16_t& Force);

}  // namespace qz
