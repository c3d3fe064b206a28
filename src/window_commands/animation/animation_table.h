#pragma once
// The moving elements: one process-wide table of entries, each an element that
// glides in a straight line towards a target, stepped by the service window's
// Timer4. Entries keep the order in which they were added; an element has at
// most one. An entry names its element by handle and looks it up at each step,
// so an element unloaded meanwhile only drops its entry.
//
// While the tick steps an entry (its end labels included) the table is held: a
// label may change existing entries but neither add one nor empty the table,
// which would pull the table out from under the running tick.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/runtime.h"

namespace qz {

namespace aniflag {
inline constexpr int32_t kNoCollision = 1;      // no collision test for the element
inline constexpr int32_t kUnloadAtEnd = 2;      // unload the element when it arrives
inline constexpr int32_t kEndOutside = 4;       // arrive once wholly outside its parent
inline constexpr int32_t kStopOnCollision = 8;  // a collision stops the movement
}  // namespace aniflag

struct AnimationEntry {
  int64_t Element = 0;  // the element's handle
  float X = 0;          // current left and top, millimetres of the parent
  float Y = 0;
  float TargetX = 0;
  float TargetY = 0;
  float Speed = 0;  // mm per second; 0 = ends at the next tick; negative = paused
  float Acceleration = 0;
  double LastTime = 0;  // clock time of the last step, seconds
  int32_t Flags = 0;
};

// The clock of the movements in seconds: monotonic, so a movement neither jumps
// when the wall clock is set nor stops at midnight.
using AnimationClock = std::function<double()>;

struct AnimationState {
  std::vector<AnimationEntry> gAnimations;
  bool held = false;
  AnimationClock clock;  // empty: the steady clock
};

AnimationState& Animations();
// Now, in seconds of the animation clock.
double AnimationNow();
// Puts a clock in place (empty: the steady clock again).
void SetAnimationClock(AnimationClock clock);

// The index of the element's entry; -1 when it has none.
int FindAnimation(int64_t element);
// Raises run-time error 10 while the tick holds the table.
void CheckTableNotHeld();
// Switches the service window's Timer4 on (with the tick installed) or off.
void EnableAnimationTimer(bool on);
bool AnimationTimerActive();

// Holds the table for its lifetime.
class AnimationHold {
 public:
  AnimationHold() : saved_(Animations().held) { Animations().held = true; }
  ~AnimationHold() { Animations().held = saved_; }
  AnimationHold(const AnimationHold&) = delete;
  AnimationHold& operator=(const AnimationHold&) = delete;

 private:
  bool saved_;
};

// Fills the element property ANIMATION and empties the table at the start of
// every run.
void RegisterAnimation();

}  // namespace qz
