#include "program/display_parts.h"

#include <iterator>
#include <vector>

#include "core/run/lifecycle.h"
#include "platform/runtime.h"

namespace qz {
namespace {

using Steps = std::vector<std::function<void()>>;

struct DisplayPartsPlace {
  size_t onQuitProgram = 0;
  size_t onEndProgram = 0;
  bool marked = false;
};

DisplayPartsPlace& Place() { return CurrentState<DisplayPartsPlace>(); }

// Moves the steps from `firstAdded` on to `place`, keeping their order.
void MoveAddedSteps(Steps& steps, size_t firstAdded, size_t place) {
  if (place >= firstAdded || firstAdded > steps.size()) return;
  Steps added(std::make_move_iterator(steps.begin() + static_cast<ptrdiff_t>(firstAdded)),
              std::make_move_iterator(steps.end()));
  steps.resize(firstAdded);
  steps.insert(steps.begin() + static_cast<ptrdiff_t>(place),
               std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
}

}  // namespace

void MarkDisplayPartsPlace() {
  LifecycleHooks& lifecycle = Lifecycle();
  Place() = {lifecycle.onQuitProgram.size(), lifecycle.onEndProgram.size(), true};
}

void AddDisplayParts(const std::function<void()>& registrations) {
  LifecycleHooks& lifecycle = Lifecycle();
  const size_t quitBefore = lifecycle.onQuitProgram.size();
  const size_t endBefore = lifecycle.onEndProgram.size();
  registrations();
  DisplayPartsPlace& place = Place();
  if (!place.marked) return;
  MoveAddedSteps(lifecycle.onQuitProgram, quitBefore, place.onQuitProgram);
  MoveAddedSteps(lifecycle.onEndProgram, endBefore, place.onEndProgram);
}

}  // namespace qz
