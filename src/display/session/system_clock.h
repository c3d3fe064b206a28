#pragma once
// Setting the system clock: directly where the process may (CAP_SYS_TIME),
// else through systemd-timedated on the system bus without asking the user.
// With QUAZOR_NO_CLOCK=1 (every test sets it) the clock is never changed: the
// request is written to stderr and kept in ClockRequests().
#include <QDateTime>
#include <vector>

#include "platform/runtime.h"

namespace qz {

struct ClockRequestLog {
  std::vector<QDateTime> recorded;
};

inline ClockRequestLog& ClockRequests() { return CurrentState<ClockRequestLog>(); }

// Sets the clock to a local date and time; false when the system refuses.
bool SetSystemClock(const QDateTime& local);

}  // namespace qz
