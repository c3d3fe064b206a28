// Containers and parents of elements and windows.
#include <QApplication>
#include <QWidget>

#include "core/errors/error_report.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "windows/forms/handles.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

// A widget of a plug-in is known by its native window ID only.
QWidget* WidgetByHandleOrWindowId(int64_t handle) {
  if (QWidget* widget = forms::WidgetByHandle(handle)) return widget;
  if (handle == 0) return nullptr;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (static_cast<int64_t>(widget->internalWinId()) == handle) return widget;
  }
  return nullptr;
}

}  // namespace

void SetElementContainer(forms::Control& element, const std::string& target) {
  if (target.empty()) return;
  if (target.find('.') == std::string::npos) {
    element.SetContainer(nullptr);
    return;
  }
  const int64_t handle = element.Handle();
  forms::Control* container = FindElementByPath(target);
  if (!container) {
    ReportScriptError("Zielelement " + target + " nicht gefunden", "Zielfenster-ID ung\xFCltig");
    return;
  }
  // The search may have made another window current; the element is still this one.
  if (forms::ControlByHandle(handle) == &element && &container->Owner() == &element.Owner()) {
    element.SetContainer(container);
  }
}

void SetElementParent(int64_t hWnd, const std::string& target) {
  if (target.empty()) return;
  int64_t parent = 0;
  if (target.find('.') != std::string::npos) {
    forms::Control* element = FindElementByPath(target);
    if (!element) return;
    parent = element->Handle();
  } else if (const F_View* window = CurrentScriptWindow()) {
    parent = window->Form().Handle();
  }
  if (parent != 0) SetParentIfOther(hWnd, parent);
}

void SetParentIfOther(int64_t hWnd, int64_t parent) {
  forms::Control* control = forms::ControlByHandle(hWnd);
  forms::Control* parentControl = forms::ControlByHandle(parent);
  forms::Form* parentForm = forms::FormByHandle(parent);
  if (control && &control->Owner() == parentForm) {
    control->SetContainer(nullptr);
    return;
  }
  if (control && parentControl && &parentControl->Owner() == &control->Owner()) {
    control->SetContainer(parentControl);
    return;
  }
  QWidget* widget = WidgetByHandleOrWindowId(hWnd);
  QWidget* parentWidget = forms::WidgetByHandle(parent);
  if (!widget || !parentWidget || widget->parentWidget() == parentWidget) return;
  if (widget == parentWidget || widget->isAncestorOf(parentWidget)) return;
  // A widget that was not hidden on purpose shows in its new parent, even when
  // its old parent was never shown (a plug-in's control on the service window).
  const bool shown = !widget->isHidden();
  widget->setParent(parentWidget);
  widget->setVisible(shown);
}

}  // namespace qz
