#include "window_commands/desktop/desktop_helpers.h"

#include <cmath>

#include "core/expressions/units.h"
#include "display/x11/desktop.h"
#include "window_commands/desktop/system_menu.h"
#include "windows/forms/form.h"
#include "windows/forms/handles.h"
#include "windows/forms/state/window_services.h"

namespace qz {
namespace {

constexpr int32_t kShowTaskbarButton = -1;
constexpr int32_t kHideTaskbarButton = 0;

WindowId ForeignHandle(int64_t window) { return window > 0 ? static_cast<WindowId>(window) : 0; }

int32_t AreaTwips(int pixels, double twipsPerPixel) {
  return static_cast<int32_t>(std::lround(pixels * twipsPerPixel));
}

}  // namespace

void SetWindowTitle(int64_t window, const std::string& title) {
  if (forms::Form* form = forms::FormByHandle(window)) {
    form->SetCaption(title);
    return;
  }
  TheDesktop().SetTitle(ForeignHandle(window), title);
}

void SetWindowTransparency(int64_t window, int percent, int32_t colourKey) {
  if (forms::Form* form = forms::FormByHandle(window)) {
    forms::SetWindowTransparency(*form, percent, colourKey);
    return;
  }
  TheDesktop().SetOpacity(ForeignHandle(window), forms::TransparencyAlpha(percent));
}

void SetTopmost(int64_t window, int32_t notTopmost) {
  if (forms::Form* form = forms::FormByHandle(window)) {
    forms::SetTopmost(*form, notTopmost == 0);
    return;
  }
  TheDesktop().SetState(ForeignHandle(window), DesktopState::kAbove, notTopmost == 0);
}

void SetShowInTaskbar(int64_t window, int32_t show) {
  if (show != kShowTaskbarButton && show != kHideTaskbarButton) return;
  if (forms::Form* form = forms::FormByHandle(window)) {
    forms::SetShowInTaskbar(*form, show == kShowTaskbarButton);
    return;
  }
  TheDesktop().SetState(ForeignHandle(window), DesktopState::kSkipTaskbar,
                        show == kHideTaskbarButton);
}

void FlashWindowCount(int64_t window, int32_t count) {
  TheDesktop().SetState(ForeignHandle(window), DesktopState::kDemandsAttention, count >= 0);
}

void SetWindowMovable(int64_t window, bool movable) {
  ResetSystemMenu(window);
  TheDesktop().SetMovable(ForeignHandle(window), movable);
}

int32_t GetWorkAreaSize(int32_t& width) {
  const QRect area = TheDesktop().WorkArea();
  width = AreaTwips(area.width(), Units().twipsPerPixelX);
  return AreaTwips(area.height(), Units().twipsPerPixelY);
}

bool IsAeroActive() { return TheDesktop().Compositing(); }

void EnableAero(int32_t) {}

}  // namespace qz
