#include "platform/clock.h"

#include <utility>

#include "platform/runtime.h"

namespace qz {
namespace {

struct ClockState {
  ClockSource clock;
};

}  // namespace

QDateTime CurrentDateTime() {
  const ClockSource& clock = CurrentState<ClockState>().clock;
  return clock ? clock() : QDateTime::currentDateTime();
}

ClockSource SetClock(ClockSource clock) {
  return std::exchange(CurrentState<ClockState>().clock, std::move(clock));
}

}  // namespace qz
