// The guard flag of Cancel lives with the loaded window: loading the window anew
// clears it, and a press while no run is active leaves it set, so that the
// button does nothing more until then.
#include "windows/status/status_service.h"

#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

#include "commands/waits/waits.h"
#include "core/calls/label_calls.h"
#include "core/run/lifecycle.h"
#include "core/run/program_end.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/dialogs/dialog_mode.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "services/window_service.h"
#include "windows/status/percent_bar.h"
#include "windows/status/status_window.h"

namespace qz {
namespace {

constexpr const char* kNoCancelVariable = "Status_KeinAbbruch";
constexpr const char* kCancelLabel = "Status_Abbruch";
constexpr int16_t kEndByUser = 1;

struct StatusState {
  QPointer<StatusWindow> window;
  bool cancelBusy = false;
  std::string cancelMark;
};

StatusState& Status() { return CurrentState<StatusState>(); }

void SetPlainVariable(const std::string& value) {
  const std::shared_ptr<clVarContext> variables = CurrentScript().Variables;
  if (variables) variables->SetVar(kNoCancelVariable, value, true);
}

// A shown status window can still run "Status_Abbruch": the program lives on
// for it after the main run returned.
bool StatusWindowShown() {
  const StatusState& state = Status();
  return state.window && state.window->isVisible();
}

double NoCancelValue() {
  const std::shared_ptr<clVarContext> variables = CurrentScript().Variables;
  return variables ? StrToNumber(variables->GetVar(kNoCancelVariable)) : 0;
}

// After "Status_Abbruch": unless Cancel only runs the label (R) or the label
// objected through "Status_KeinAbbruch", the program ends. A label that waits
// in a timed wait is still under way when its call returns: Cancel stays busy
// (a further press runs nothing) and the end is decided once the label is done.
void FinishCancel(uint64_t armedBefore) {
  constexpr int kLabelDonePollMs = 50;
  if (Run().gRunning && RoutineWaitPendingSince(armedBefore)) {
    QTimer::singleShot(kLabelDonePollMs, [armedBefore] { FinishCancel(armedBefore); });
    return;
  }
  StatusState& state = Status();
  state.cancelBusy = false;
  if (!Run().gRunning || state.cancelMark.find('R') != std::string::npos) return;
  if (NoCancelValue() == 0) {
    Run().gEndReason = kEndByUser;
    QuitProgram(quitmode::kUserAbort);
  }
  SetPlainVariable("0");
}

}  // namespace

StatusWindow& LoadedStatusWindow() {
  StatusState& state = Status();
  if (!state.window) {
    state.window = new StatusWindow(CancelStatusWindow);
    state.cancelBusy = false;
    state.cancelMark.clear();
    state.window->Centre();
  }
  return *state.window;
}

bool StatusWindowLoaded() { return !Status().window.isNull(); }

void UnloadStatusWindow() {
  StatusState& state = Status();
  if (!state.window) return;
  state.window->hide();
  state.window->deleteLater();
  state.window = nullptr;
}

void DrawProgress(int16_t value, int16_t gradient, double maximum, int32_t colour) {
  LoadedStatusWindow().Bar().Draw(value, gradient != 0, maximum, colour);
}

int16_t StatusBarValue() { return StatusWindowLoaded() ? Status().window->Bar().Value() : 0; }

void SetCancelMark(const std::string& mark) {
  LoadedStatusWindow();
  Status().cancelMark = mark;
}

void CancelStatusWindow() {
  StatusState& state = Status();
  if (state.cancelBusy) return;
  state.cancelBusy = true;
  if (!Run().gRunning) return;
  SetPlainVariable("0");
  const uint64_t armedBefore = Waits().armed;
  int16_t mode = eventmode::kEvent;
  CallEventLabel(kCancelLabel, mode, false);
  FinishCancel(armedBefore);
}

void LogStatusWindow() {
  DialogAutomation& automation = ActiveDialogAutomation();
  if (!automation.Logging() || !StatusWindowLoaded()) return;
  const StatusWindow& window = *Status().window;
  automation.Record("Status",
                    {AnsiToUtf8(window.Caption()), AnsiToUtf8(window.MainText()),
                     AnsiToUtf8(window.StatusLine()), std::to_string(window.Bar().Value())});
}

void RegisterStatusWindow() {
  WindowService& windows = Windows();
  windows.UnloadStatusWindow = UnloadStatusWindow;
  windows.ShowStatusWindow = [](const std::string& text) {
    StatusWindow& window = LoadedStatusWindow();
    if (!text.empty()) window.SetMainText(text);
    if (!window.isVisible()) {
      window.Centre();
      window.ShowOwnedBy(nullptr);
    }
  };
  windows.SetStatusLine = [](const std::string& text) { LoadedStatusWindow().SetStatusLine(text); };
  windows.StatusProgress = StatusBarValue;
  windows.DrawProgress = DrawProgress;
  Lifecycle().resumeSources.push_back(StatusWindowShown);
}

}  // namespace qz
