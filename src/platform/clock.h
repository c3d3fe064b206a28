#pragma once
// The wall clock the run time reads for "now": the dates and times scripts see.
// The system's local time unless a test puts a clock of its own in place; the
// clock belongs to the current runtime, so a fresh runtime reads the system again.
#include <QDateTime>
#include <functional>

namespace qz {

using ClockSource = std::function<QDateTime()>;

// The current local date and time.
QDateTime CurrentDateTime();

// Puts a clock in place (an empty one: the system clock) and returns the one it
// replaces.
ClockSource SetClock(ClockSource clock);

}  // namespace qz
