#include "windows/view/view_functions.h"

#include <QGuiApplication>
#include <QScreen>

#include "core/views/view_registry.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "windows/forms/form_messages.h"
#include "windows/forms/form_units.h"
#include "windows/view/f_view.h"

namespace qz {

std::vector<std::shared_ptr<F_View>> OpenViews() {
  std::vector<std::shared_ptr<F_View>> views;
  for (const std::shared_ptr<ScriptView>& view : Views().gViews) {
    if (auto script = std::dynamic_pointer_cast<F_View>(view)) views.push_back(script);
  }
  return views;
}

std::shared_ptr<F_View> ViewOfForm(const forms::Form& form) {
  for (const std::shared_ptr<F_View>& view : OpenViews()) {
    if (&view->Form() == &form) return view;
  }
  return nullptr;
}

bool ActivateView(std::string_view name, const F_View* except) {
  const std::vector<std::shared_ptr<F_View>> views = OpenViews();
  for (auto view = views.rbegin(); view != views.rend(); ++view) {
    if (view->get() == except || (!name.empty() && !EqualsNoCase((*view)->Tag(), name))) continue;
    Views().gCurrentView = *view;
    QWidget* window = (*view)->Form().Widget();
    if (!window || !window->isVisible()) return false;
    window->raise();
    window->activateWindow();
    return true;
  }
  Views().gCurrentView = nullptr;
  return name.empty() || ActivateView({}, except);
}

void CloseAllViews() {
  Views().gCurrentView = nullptr;
  for (const std::shared_ptr<F_View>& view : OpenViews()) view->Form().Post(forms::msg::kClose);
}

void EndHostedControlsOfViews() {
  for (const std::shared_ptr<F_View>& view : OpenViews()) view->objExtW.Clear();
}

void CenterForm(forms::Form& form) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QRectF outer = form.OuterTwips();
  form.MoveTwips((forms::PxToTwipsX(area.width()) - outer.width()) / 2,
                 (forms::PxToTwipsY(area.height()) - outer.height()) / 2);
}

void SelectAllText(forms::Control& control) {
  std::string text;
  if (control.Get("Text", text) != forms::PropResult::kOk) return;
  control.Set("SelStart", "0");
  control.Set("SelLength", FormatNumber(static_cast<double>(text.size())));
}

}  // namespace qz
