#include "windows/forms/state/form_state.h"

#include <QWindow>
#include <optional>

#include "windows/forms/state/form_style.h"

namespace qz::forms {

int16_t WindowStateOf(const Form& form) {
  const QWidget* window = form.Widget();
  if (!window) return winstate::kNormal;
  const Qt::WindowStates states = window->windowState();
  if (states & Qt::WindowMinimized) return winstate::kMinimized;
  // Qt learns the window manager's state from notices it reads late, maybe
  // while a rebuild had the window withdrawn and its states cleared: the
  // manager's own word counts while it holds the window.
  if (const std::optional<bool> maximized = form.WmMaximized()) {
    return *maximized ? winstate::kMaximized : winstate::kNormal;
  }
  if (states & Qt::WindowMaximized) return winstate::kMaximized;
  return winstate::kNormal;
}

void SetWindowStateOf(Form& form, int16_t state) {
  QWidget* window = form.Widget();
  // A window on its way out keeps the state it has.
  if (!window || form.Closing()) return;
  const int16_t before = WindowStateOf(form);
  const bool restores = state == winstate::kNormal && before == winstate::kMaximized;
  if (state != winstate::kNormal && before == winstate::kNormal) {
    form.KeepNormalOuter();
  }
  const std::optional<QRectF> normalOuter = form.NormalOuterTwips();
  const QRect normal = window->normalGeometry();
  Qt::WindowStates states = window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (state == winstate::kMinimized) states |= Qt::WindowMinimized;
  if (state == winstate::kMaximized) states |= Qt::WindowMaximized;
  // The limits go before the window manager hears of the maximise, and come
  // back once it has heard of the restore.
  if (state == winstate::kMaximized) form.SetMaximizedLimits(true);
  window->setWindowState(states);
  // Qt drops a request for the state it believes the window in already, and
  // that belief may be a stale notice's: the manager hears the request itself.
  if (state != winstate::kMinimized) form.HoldWmMaximized(state == winstate::kMaximized);
  if (state != winstate::kMaximized) form.SetMaximizedLimits(false);
  // A window manager that took the window anew while it was maximised (its
  // frame parts changed) no longer knows where it stood before: it is put back,
  // in the outer rectangle it had when the program maximised it.
  if (!restores) return;
  if (normalOuter) {
    form.PlaceRestoredOuter(*normalOuter);
  } else if (normal.isValid()) {
    window->setGeometry(normal);
  }
}

void ShowOwnedBy(Form& form, Form& owner) {
  QWidget* window = form.Widget();
  QWidget* ownerWindow = owner.Widget();
  if (!window || !ownerWindow) return;
  // A transient parent keeps the window above its owner without Qt owning it,
  // so the owner's end does not take the window's widget with it.
  window->winId();
  ownerWindow->winId();
  window->windowHandle()->setTransientParent(ownerWindow->windowHandle());
  form.Show();
}

void EmbedIn(Form& form, Form& owner) {
  QWidget* window = form.Widget();
  QWidget* ownerWindow = owner.Widget();
  if (!window || !ownerWindow) return;
  const QPoint place = ownerWindow->mapFromGlobal(window->pos());
  window->setParent(ownerWindow, Qt::Widget);
  window->move(place);
}

void DetachFromOwner(Form& form) {
  QWidget* window = form.Widget();
  if (!window) return;
  if (!window->isWindow()) {
    const QPoint place = window->mapToGlobal(QPoint(0, 0));
    const bool shown = window->isVisible();
    window->setParent(nullptr, WindowFlagsOf(form.Style(), form.ExStyle()));
    window->move(place);
    if (shown) window->show();
    return;
  }
  if (QWindow* handle = window->windowHandle()) handle->setTransientParent(nullptr);
}

}  // namespace qz::forms
