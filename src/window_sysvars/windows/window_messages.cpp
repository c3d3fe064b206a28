#include "window_sysvars/windows/window_messages.h"

#include <algorithm>
#include <array>

#include "display/x11/desktop.h"
#include "window_commands/window_cmd/frame_follower.h"
#include "windows/forms/form.h"
#include "windows/forms/form_events.h"
#include "windows/forms/form_messages.h"
#include "windows/forms/handles.h"
#include "windows/forms/state/form_state.h"

namespace qz {
namespace {

constexpr int64_t kAnyWParam = -1;
constexpr int64_t kSysCommandMask = 0xFFF0;

// The numbers whose lParam points to a text.
constexpr std::array<int64_t, 7> kTextMessages = {12, 13, 0xC2, 0x180, 0x189, 0x143, 0x148};

void CloseOwn(forms::Form& form) { form.Close(forms::unload::kUser); }
void MinimizeOwn(forms::Form& form) { forms::SetWindowStateOf(form, forms::winstate::kMinimized); }
void MaximizeOwn(forms::Form& form) { forms::SetWindowStateOf(form, forms::winstate::kMaximized); }
void RestoreOwn(forms::Form& form) { SetWindowStateKeepingPlace(form, forms::winstate::kNormal); }

void CloseForeign(Desktop& desktop, WindowId window) { desktop.Close(window); }
void MinimizeForeign(Desktop& desktop, WindowId window) { desktop.Iconify(window); }
void MaximizeForeign(Desktop& desktop, WindowId window) {
  desktop.SetState(window, DesktopState::kMaximized, true);
}
void RestoreForeign(Desktop& desktop, WindowId window) {
  desktop.SetState(window, DesktopState::kMaximized, false);
  if (desktop.HasState(window, DesktopState::kHidden)) desktop.Activate(window);
}

struct EmulatedMessage {
  int64_t number;
  int64_t wParam;  // kAnyWParam: any
  void (*own)(forms::Form& form);
  void (*foreign)(Desktop& desktop, WindowId window);
};

constexpr std::array<EmulatedMessage, 5> kEmulatedMessages = {{
    {forms::msg::kClose, kAnyWParam, CloseOwn, CloseForeign},
    {forms::msg::kSysCommand, 0xF060, CloseOwn, CloseForeign},
    {forms::msg::kSysCommand, 0xF020, MinimizeOwn, MinimizeForeign},
    {forms::msg::kSysCommand, 0xF030, MaximizeOwn, MaximizeForeign},
    {forms::msg::kSysCommand, 0xF120, RestoreOwn, RestoreForeign},
}};

const EmulatedMessage* FindEmulated(int64_t number, int64_t wParam) {
  for (const EmulatedMessage& message : kEmulatedMessages) {
    if (message.number != number) continue;
    if (message.wParam == kAnyWParam || message.wParam == (wParam & kSysCommandMask)) {
      return &message;
    }
  }
  return nullptr;
}

}  // namespace

void SendWindowMessage(int64_t window, int64_t number, int64_t wParam, int64_t lParam) {
  if (window <= 0 || number < 0 || number > 0xFFFFFFFF) return;
  if (std::find(kTextMessages.begin(), kTextMessages.end(), number) != kTextMessages.end()) return;
  const EmulatedMessage* emulated = FindEmulated(number, wParam);
  if (forms::Form* form = forms::FormByHandle(window)) {
    form->Send(static_cast<uint32_t>(number), wParam, lParam);
    // The window's labels may have closed it meanwhile.
    form = forms::FormByHandle(window);
    if (emulated && form && !form->Closing() && !form->Closed()) emulated->own(*form);
    return;
  }
  Desktop& desktop = TheDesktop();
  const auto id = static_cast<WindowId>(window);
  if (emulated && desktop.Exists(id)) emulated->foreign(desktop, id);
}

}  // namespace qz
