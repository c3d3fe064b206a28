#pragma once
// The deferred label: StartLabelTimer arms a one-shot timer with a label name,
// and when it fires the label runs as an event routine (mode 1, not restarted
// while it runs) in the context current at that moment. One name is pending at a
// time: a deferral before the timer fired replaces the pending name and starts
// the interval again, so of a burst of events only the last one runs. A timer
// that fires after the run was stopped only forgets its name.
#include <QTimer>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime.h"

namespace qz {

// The interval the window, hook and tray events defer their labels by.
inline constexpr int32_t kDeferredLabelMs = 15;

struct LabelTimerState {
  std::unique_ptr<QTimer> timer;  // made on the first deferral
  std::string tag;                // the pending label name
};

LabelTimerState& LabelTimer();

// Defers the label by interval milliseconds. False, and the pending label left
// as it was, when the current context has no such label.
bool StartLabelTimer(const std::string& name, int32_t interval);

// True while a deferred label waits for its timer.
bool DeferredLabelPending();

}  // namespace qz
