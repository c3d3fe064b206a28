#include "window_sysvars/system/machine_writer.h"

#include <string_view>

#include "core/calls/label_calls.h"
#include "core/expressions/expression.h"
#include "core/run/lifecycle.h"
#include "core/state/sys_state.h"
#include "display/session/sleep_inhibitor.h"
#include "display/x11/system_input.h"
#include "platform/text/number.h"
#include "reader/script_header.h"
#include "system/session/event_log.h"
#include "windows/service/service_window.h"

namespace qz {
namespace {

// The power broadcast's events for a sleep and for the wake-up after it.
constexpr int64_t kPowerSuspend = 4;
constexpr int64_t kPowerResumeSuspend = 7;
constexpr int16_t kNoStandbyBits = 3;

void WatchSleep() {
  WatchPrepareForSleep([](bool beforeSleep) {
    ServiceWindow().Post(hubmsg::kPowerBroadcast,
                         beforeSleep ? kPowerSuspend : kPowerResumeSuspend);
  });
}

void SetNoStandby(const std::string& value) {
  const std::optional<int16_t> bits = RoundToInt16(CalcExpr(value));
  if (!bits) return;
  SysState().NoStandby = *bits;
  HoldSleepInhibitor((*bits & kNoStandbyBits) != 0);
  WatchSleep();
}

void SetInputBlocked(const std::string& value) {
  if (CalcExpr(value) != 0) {
    X11BlockInput();
  } else {
    X11UnblockInput();
  }
}

// "n;text": n 1 a warning, 2 an error, any other number an information. A value
// that begins with no number, or with one but without ";", is the entry as a
// whole, so no text is lost.
void WriteLogEntry(const std::string& value) {
  const double number = LeadingNumber(value);
  const size_t semicolon = value.find(';');
  if (number == 0 || (semicolon == std::string::npos && !IsNumeric(value))) {
    WriteEventLog(EventKind::kInformation, value);
    return;
  }
  const std::string entry = semicolon == std::string::npos ? "" : value.substr(semicolon + 1);
  const EventKind kind = number == 1   ? EventKind::kWarning
                         : number == 2 ? EventKind::kError
                                       : EventKind::kInformation;
  WriteEventLog(kind, entry);
}

}  // namespace

bool SetMachineProps(const std::string& key, const std::string& value) {
  if (key == "MAUSTASTATURSPERREN") {
    SetInputBlocked(value);
  } else if (key == "KEINSTANDBY") {
    SetNoStandby(value);
  } else if (key == "VISTA.AEROAKTIV") {
    // The compositor is the desktop's own choice: taken, nothing changes.
  } else if (key == "LOGEINTRAG") {
    WriteLogEntry(value);
  } else {
    return false;
  }
  return true;
}

void RegisterMachineWriter() {
  LifecycleHooks& lifecycle = Lifecycle();
  lifecycle.onPrepareRun.push_back([] {
    HoldSleepInhibitor(false);
    if (LabelExists("PowerMeldung")) WatchSleep();
  });
  lifecycle.onStopRun.push_back(X11UnblockInput);
  lifecycle.onEndProgram.push_back([] {
    X11UnblockInput();
    ReleaseKeysSentDown();
    HoldSleepInhibitor(false);
  });
}

}  // namespace qz
