#include "window_commands/animation/animation_table.h"

#include <chrono>

#include "core/run/lifecycle.h"
#include "platform/fault.h"
#include "window_commands/animation/animate_element.h"
#include "window_commands/animation/animation_tick.h"
#include "window_commands/element_props/element_slots.h"
#include "windows/service/service_window.h"

namespace qz {

AnimationState& Animations() { return CurrentState<AnimationState>(); }

double AnimationNow() {
  const AnimationClock& clock = Animations().clock;
  if (clock) return clock();
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double>(since).count();
}

void SetAnimationClock(AnimationClock clock) { Animations().clock = std::move(clock); }

int FindAnimation(int64_t element) {
  const std::vector<AnimationEntry>& table = Animations().gAnimations;
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].Element == element) return static_cast<int>(i);
  }
  return -1;
}

void CheckTableNotHeld() {
  if (Animations().held) RaiseError(err::kArrayLocked);
}

void EnableAnimationTimer(bool on) {
  F_WSSonst& window = ServiceWindow();
  if (!on) {
    window.Timer4.stop();
    return;
  }
  if (!window.AnimationTick) window.AnimationTick = AnimationTick;
  if (!window.Timer4.isActive()) window.Timer4.start();
}

bool AnimationTimerActive() { return ServiceWindow().Timer4.isActive(); }

void RegisterAnimation() {
  ElementSlots().AnimateElement = AnimateElement;
  Lifecycle().onPrepareRun.push_back([] {
    Animations().gAnimations.clear();
    EnableAnimationTimer(false);
  });
}

}  // namespace qz
