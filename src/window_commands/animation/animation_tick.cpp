#include "window_commands/animation/animation_tick.h"

#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/calls/label_calls.h"
#include "core/expressions/units.h"
#include "core/views/view_registry.h"
#include "model/script/script_context.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "window_commands/animation/animation_table.h"
#include "window_commands/element_props/collisions.h"
#include "windows/forms/form.h"
#include "windows/forms/handles.h"
#include "windows/view/f_view.h"
#include "windows/view/split_tag.h"

namespace qz {
namespace {

std::vector<AnimationEntry>& MovingTable() { return Animations().gAnimations; }

// A step that fails skips the rest of its entry's step; the tick goes on, and
// nothing escapes into the timer's event.
template <typename Step>
void SkipOnFailure(Step&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

// "Anzeige_Element(<ID>)<suffix>", and only when that did not run,
// "Anzeige_Element_<ID><suffix>".
void FireAnimationLabel(const std::string& id, const std::string& suffix) {
  int16_t mode = 1;
  if (CallEventLabel("Anzeige_Element(" + id + ")" + suffix, mode, false)) return;
  mode = 1;
  CallEventLabel("Anzeige_Element_" + id + suffix, mode, false);
}

std::string AnimatedElementId(const forms::Control& element) {
  return std::string(TagId(element.Tag()));
}

// The inner size of the element's parent: its container, else its window.
QSizeF AnimationParentSize(const forms::Control& element) {
  if (const forms::Control* container = element.Container()) {
    return container->Geometry().size();
  }
  return {element.Owner().ScaleWidth(), element.Owner().ScaleHeight()};
}

bool WhollyOutsideParent(const forms::Control& element, float x, float y) {
  const QSizeF parent = AnimationParentSize(element);
  const QRectF place = element.Geometry();
  return x > parent.width() || y > parent.height() || x + place.width() < 0 ||
         y + place.height() < 0;
}

// One axis of a step: a step that would pass the target lands on it.
void StepAnimationAxis(float& position, float target, float& delta) {
  const float before = target - position;
  const float after = target - (position + delta);
  if ((before < 0) != (after < 0) && before != 0) {
    position = target;
    delta = 0;
  }
  position += delta;
}

void PlaceElementAt(forms::Control& element, float x, float y) {
  QRectF place = element.Geometry();
  place.moveTo(x, y);
  element.SetGeometry(place);
}

void ArriveAtTarget(size_t index, forms::Control& element) {
  AnimationEntry& entry = MovingTable()[index];
  const int32_t flags = entry.Flags;
  const int64_t handle = entry.Element;
  PlaceElementAt(element, entry.TargetX, entry.TargetY);
  entry.Speed = 0;
  const std::string id = AnimatedElementId(element);
  CurrentScript().Variables->SetVar("AnimationsEndeID", id, true);
  FireAnimationLabel(id, "_AnimationsEnde");
  if (!(flags & aniflag::kUnloadAtEnd)) return;
  // The label may have unloaded the element already.
  forms::Control* still = forms::ControlByHandle(handle);
  if (!still || still->Index() <= 0) return;
  still->SetVisible(false);
  still->Owner().Unload(*still);
}

void StepAnimationEntry(size_t index) {
  AnimationEntry& entry = MovingTable()[index];
  forms::Control* element = forms::ControlByHandle(entry.Element);
  if (!element) {
    entry.Speed = 0;
    return;
  }
  if (entry.Speed == 0) return;
  const double now = AnimationNow();
  float dx = entry.TargetX - entry.X;
  float dy = entry.TargetY - entry.Y;
  const double distance = std::sqrt(double{dx} * dx + double{dy} * dy);
  const double elapsed = now - entry.LastTime;
  const double steps = distance / entry.Speed / elapsed;
  if (!(steps > 0)) return;
  dx = static_cast<float>(dx / steps);
  dy = static_cast<float>(dy / steps);
  StepAnimationAxis(entry.X, entry.TargetX, dx);
  StepAnimationAxis(entry.Y, entry.TargetY, dy);
  PlaceElementAt(*element, entry.X, entry.Y);
  const UnitMetrics& units = Units();
  bool arrived = std::fabs(entry.X - entry.TargetX) < units.gMmPerPixelX &&
                 std::fabs(entry.Y - entry.TargetY) < units.gMmPerPixelY;
  if (!arrived && (entry.Flags & aniflag::kEndOutside)) {
    arrived = WhollyOutsideParent(*element, entry.X, entry.Y);
  }
  if (arrived) {
    ArriveAtTarget(index, *element);
    return;
  }
  if (entry.Acceleration != 0) {
    entry.Speed += static_cast<float>(entry.Acceleration * (now - entry.LastTime));
  }
  entry.LastTime = now;
}

void RemoveFinishedAnimations() {
  // One pass that keeps the order of the others.
  std::erase_if(MovingTable(), [](const AnimationEntry& entry) { return entry.Speed == 0; });
}

// The entry of the element now: where it stood, else wherever the labels moved
// it; -1 when it is gone.
int AnimationEntryNow(size_t expected, int64_t element) {
  const std::vector<AnimationEntry>& table = MovingTable();
  if (expected < table.size() && table[expected].Element == element) {
    return static_cast<int>(expected);
  }
  return FindAnimation(element);
}

void CollideAnimated(size_t index) {
  AnimationEntry& entry = MovingTable()[index];
  if (entry.Flags & aniflag::kNoCollision) return;
  forms::Control* element = forms::ControlByHandle(entry.Element);
  if (!element) return;
  float x = 0;
  float y = 0;
  const std::string list = GetCollisions(element, x, y);
  if (list.empty()) return;
  if (entry.Flags & aniflag::kStopOnCollision) entry.Speed = 0;
  const std::string id = AnimatedElementId(*element);
  if (auto view = std::dynamic_pointer_cast<F_View>(Views().gCurrentView)) view->ButtonID = id;
  CurrentScript().Variables->SetVar("AnimationsKollisionen", list, true);
  FireAnimationLabel(id, "_AnimationsKollision");
}

// The collision labels run with the table free: they may stop, add and remove
// movements, so each entry is looked up again by its element.
void AnimationCollisionPass() {
  std::vector<int64_t> elements;
  elements.reserve(MovingTable().size());
  for (const AnimationEntry& entry : MovingTable()) elements.push_back(entry.Element);
  for (size_t i = 0; i < elements.size(); ++i) {
    const int index = AnimationEntryNow(i, elements[i]);
    if (index >= 0) SkipOnFailure([index] { CollideAnimated(static_cast<size_t>(index)); });
  }
}

}  // namespace

void AnimationTick() {
  if (MovingTable().empty()) {
    EnableAnimationTimer(false);
    return;
  }
  {
    AnimationHold hold;
    const size_t count = MovingTable().size();
    for (size_t i = 0; i < count; ++i) SkipOnFailure([i] { StepAnimationEntry(i); });
  }
  RemoveFinishedAnimations();
  if (MovingTable().empty()) {
    EnableAnimationTimer(false);
    return;
  }
  if (CurrentScript().AniCollLabelExists) AnimationCollisionPass();
}

}  // namespace qz
