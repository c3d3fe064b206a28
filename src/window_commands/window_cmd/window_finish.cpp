#include "window_commands/window_cmd/window_finish.h"

#include <QIcon>
#include <QPixmap>

#include "picture_sources/picture_objects.h"
#include "platform/text/text.h"
#include "window_commands/element_props/property_list.h"
#include "window_commands/window_cmd/frame_follower.h"
#include "window_commands/window_cmd/held_rect.h"
#include "window_commands/window_cmd/window_background.h"
#include "windows/forms/state/form_modal.h"
#include "windows/forms/state/style_bits.h"
#include "windows/service/service_window.h"
#include "windows/view/view_functions.h"

namespace qz {
namespace {

// "-" takes the icon away; no "I" gives the program's default icon.
void ApplyIcon(forms::Form& form, const std::optional<std::string>& name) {
  QWidget* window = form.Widget();
  if (!window) return;
  if (name && *name == "-") {
    window->setWindowIcon(QIcon());
    return;
  }
  LoadIconPic(name.value_or(std::string()));
  const QIcon icon = TempPicIcon();
  // A picture that did not load may have run the script's error label, which
  // can close the window.
  if (QWidget* shown = form.Widget()) shown->setWindowIcon(icon);
}

void PlaceWindow(forms::Form& form, WindowRequest& request) {
  // A maximised or minimised window is not moved.
  if (forms::WindowStateOf(form) == forms::winstate::kNormal) {
    ResolveNegativeSize(request.held, ScreenMm());
    // The frame word is applied: a window not shown yet learns the frame it
    // will get, so the held outer size leaves the right client area.
    form.AskFrameBeforeShow();
    ApplyHeldRect(form, request.held, true);
    KeepOuterRectWhenFramed(form, request.held);
  }
  if (forms::WindowStateOf(form) != request.stateRequest) {
    SetWindowStateKeepingPlace(form, request.stateRequest);
  }
}

// The first script window, in load order, of the owner's name.
std::shared_ptr<F_View> FindOwner(const std::string& name) {
  if (name.empty()) return nullptr;
  for (const std::shared_ptr<F_View>& view : OpenViews()) {
    if (EqualsNoCase(view->Tag(), name)) return view;
  }
  return nullptr;
}

// A new window is shown here, owned by (or inside) its owner when that is shown.
void ShowNewWindow(F_View& view, const WindowRequest& request) {
  forms::Form& form = view.Form();
  view.IsChild.clear();
  const std::shared_ptr<F_View> owner = FindOwner(request.owner);
  if (!owner) {
    if (request.visible) form.Show();
    return;
  }
  if (!owner->Visible()) return;
  view.IsChild = request.owner;
  if (!view.AnchorX.empty() || !view.AnchorY.empty()) owner->Form_Move();
  if (request.child) {
    forms::EmbedIn(form, owner->Form());
    if (request.visible) form.Show();
    return;
  }
  forms::ShowOwnedBy(form, owner->Form());
  if (!request.visible) form.Hide();
}

// Focusing fails on a hidden window.
void FocusWindow(forms::Form& form) {
  QWidget* window = form.Widget();
  if (!window || !window->isVisible()) return;
  window->raise();
  window->activateWindow();
}

}  // namespace

void FinishWindow(F_View& view, WindowRequest& request) {
  forms::Form& form = view.Form();
  forms::SetWindowStyleBits(view.Handle(), static_cast<int32_t>(request.frameWord), kFrameMask,
                            false);
  ApplyIcon(form, request.icon);
  if (form.Closed()) return;
  PlaceWindow(form, request);
  if (request.propertyList) ApplyPropertyList(view, nullptr, *request.propertyList);
  if (form.Closed()) return;
  if ((!form.Visible() || request.showMode != ShowMode::kPlain) && request.isNew) {
    ShowNewWindow(view, request);
  }
  DrawBackground(view, request.background);
  if (request.showMode == ShowMode::kModal) {
    form.Hide();
    view.CheckWindowForm();
    forms::ShowModal(form);
    return;
  }
  if (request.visible) {
    form.Show();
  } else {
    form.Hide();
  }
  view.CheckWindowForm();
  if (request.showMode == ShowMode::kFocus) FocusWindow(form);
}

}  // namespace qz
