#include "windows/forms/form_event_filter.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "platform/text.h"
#include "windows/forms/form.h"
#include "windows/forms/handles.h"

namespace qz::forms {

int TypedKeyCode(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  // Tab moves between the elements; it is never typed into one.
  if (qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab) return -1;
  if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) return 13;
  if (qtKey == Qt::Key_Backspace) return 8;
  if (qtKey == Qt::Key_Escape) return 27;
  if ((modifiers & Qt::ControlModifier) && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
    return qtKey - Qt::Key_A + 1;
  }
  if (text.isEmpty()) return -1;
  const std::string ansi = QStringToAnsi(text.left(1));
  return ansi.empty() ? -1 : static_cast<unsigned char>(ansi.front());
}

bool FormEventFilter::eventFilter(QObject* watched, QEvent* event) {
  Form* form = FormByHandle(formHandle_);
  if (!form || form->Closed()) return false;
  if (watched == form->Widget()) return FormEvent(*form, event);
  if (Control* control = form->ControlOf(watched)) return ControlEvent(*control, event);
  return false;
}

bool FormEventFilter::FormEvent(Form& form, QEvent* event) {
  switch (event->type()) {
    case QEvent::Close:
      // Qt would hide the window on its own; the form's Close decides instead.
      event->ignore();
      form.Close(unload::kUser);
      return true;
    case QEvent::Move:
      form.FollowFrame();
      form.Send(msg::kMove);
      return false;
    case QEvent::Resize:
      form.FollowFrame();
      form.Events().OnResize();
      return false;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: {
      const bool active = event->type() == QEvent::WindowActivate;
      form.Events().OnActivate(active);
      if (FormByHandle(formHandle_) == &form) form.Send(msg::kActivate, active ? 1 : 0);
      return false;
    }
    case QEvent::Enter:
      form.Send(msg::kSetCursor);
      return false;
    case QEvent::Leave:
      form.Send(msg::kMouseLeave);
      return false;
    case QEvent::Wheel:
      form.Send(msg::kMouseWheel);
      return false;
    default:
      return false;
  }
}

bool FormEventFilter::ControlEvent(Control& control, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      int code = TypedKeyCode(key->key(), key->modifiers(), key->text());
      if (code < 0) return false;
      control.Owner().Events().OnKeyPress(control, code);
      return code == 0;
    }
    case QEvent::FocusIn:
      control.Owner().Events().OnGotFocus(control);
      return false;
    case QEvent::Enter:
      control.Owner().Send(msg::kSetCursor);
      return false;
    case QEvent::Resize:
      control.Owner().Events().OnControlResize(control);
      return false;
    default:
      return false;
  }
}

}  // namespace qz::forms
