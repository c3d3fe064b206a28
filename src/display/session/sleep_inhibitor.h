#pragma once
// Keeping the system awake and hearing when it goes to sleep, through logind on
// the system bus: a "sleep" inhibitor in block mode refuses suspend and
// hibernation while the program holds it, and logind's PrepareForSleep signal
// tells before and after each sleep. With QUAZOR_NO_POWER=1 (every test sets it)
// nothing reaches the bus: the hold is only recorded on stderr.
#include <functional>

namespace qz {

// Takes the inhibitor (hold) or gives it back; taking it twice keeps one. False
// when logind refuses or cannot be reached.
bool HoldSleepInhibitor(bool hold);
bool SleepInhibitorHeld();

// Calls back with true before the system sleeps and with false after it woke,
// from the event loop; a second call replaces the callback. False when the
// signal cannot be subscribed to.
bool WatchPrepareForSleep(std::function<void(bool beforeSleep)> callback);

}  // namespace qz
