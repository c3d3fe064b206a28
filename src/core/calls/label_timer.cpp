#include "core/calls/label_timer.h"

#include <algorithm>

#include "core/calls/label_calls.h"
#include "model/script/run_state.h"
#include "platform/app/core_application.h"

namespace qz {
namespace {

void FireDeferredLabel() {
  LabelTimerState& state = LabelTimer();
  if (Run().gStop) {
    state.tag.clear();
    return;
  }
  // A copy: the routine may defer another label and so replace the tag.
  const std::string name = state.tag;
  int16_t mode = eventmode::kEvent;
  CallEventLabel(name, mode, false);
}

QTimer& DeferredLabelTimer() {
  LabelTimerState& state = LabelTimer();
  if (!state.timer) {
    Application();
    state.timer = std::make_unique<QTimer>();
    state.timer->setSingleShot(true);
    state.timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(state.timer.get(), &QTimer::timeout, FireDeferredLabel);
  }
  return *state.timer;
}

}  // namespace

LabelTimerState& LabelTimer() { return CurrentState<LabelTimerState>(); }

bool StartLabelTimer(const std::string& name, int32_t interval) {
  if (FindLabel(name) < 0) return false;
  LabelTimer().tag = name;
  DeferredLabelTimer().start(std::max(interval, 0));
  return true;
}

bool DeferredLabelPending() {
  const LabelTimerState& state = LabelTimer();
  return state.timer && state.timer->isActive();
}

}  // namespace qz
