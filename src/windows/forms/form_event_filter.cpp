#include "windows/forms/form_event_filter.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <iterator>

#include "platform/text/text.h"
#include "windows/events/key_codes.h"
#include "windows/forms/dialog_keys.h"
#include "windows/forms/form.h"
#include "windows/forms/form_units.h"
#include "windows/forms/handles.h"

namespace qz::forms {
namespace {

int ButtonNumber(Qt::MouseButtons buttons) {
  int number = 0;
  if (buttons & Qt::LeftButton) number |= 1;
  if (buttons & Qt::RightButton) number |= 2;
  if (buttons & Qt::MiddleButton) number |= 4;
  return number;
}

// A focus change that only follows the window's activation, or a popup, is no
// element's focus event.
bool ElementFocusChange(const QEvent* event) {
  const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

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

bool ClickedByMouse(ControlKind kind) {
  return kind == ControlKind::kText || kind == ControlKind::kLabel || kind == ControlKind::kImage ||
         kind == ControlKind::kPicture;
}

bool FormEventFilter::eventFilter(QObject* watched, QEvent* event) {
  Form* form = FormByHandle(formHandle_);
  if (!form || form->Closed()) return false;
  if (watched == form->Widget()) return FormEvent(*form, event);
  if (Control* control = form->ControlOf(watched)) return ControlEvent(*control, watched, event);
  return false;
}

bool FormEventFilter::FormEvent(Form& form, QEvent* event) {
  switch (event->type()) {
    case QEvent::Close:
      // Qt would hide the window on its own; the form's Close decides instead.
      event->ignore();
      form.Close(unload::kUser);
      return true;
    case QEvent::WindowStateChange:
      form.FollowWindowState();
      return false;
    case QEvent::Show:
      // The window manager forgets the states of a window it unmapped.
      form.ApplyWindowStates();
      return false;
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
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      // A key that a control did not take comes on to the form: the control's
      // own filter has previewed it already.
      auto* key = static_cast<QKeyEvent*>(event);
      if (TakePreviewed(*key)) return false;
      const QWidget* focus = QApplication::focusWidget();
      if (focus && focus != form.Widget() && form.Widget()->isAncestorOf(focus)) return false;
      if (KeyEvent(form, key)) return true;
      if (event->type() != QEvent::KeyPress || FormByHandle(formHandle_) != &form) return false;
      // No element has the focus: the character typed reaches the window here.
      const int typed = TypedKeyCode(key->key(), key->modifiers(), key->text());
      if (typed >= 0) form.Events().OnPreviewKeyPress(typed);
      return PressDialogButton(*form.Widget(), nullptr, key->key());
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      // A control's mouse event that the control did not take comes on to the
      // form; it was reported for the control already.
      auto* mouse = static_cast<QMouseEvent*>(event);
      QWidget* window = form.Widget();
      // A move without a button: the release that ended the hold went elsewhere
      // (a window move by the system takes it).
      if (mouse->buttons() == Qt::NoButton && event->type() == QEvent::MouseMove) {
        heldOnForm_ = false;
      }
      const bool held = heldOnForm_ && event->type() != QEvent::MouseButtonPress;
      if (!held && window->childAt(mouse->position().toPoint())) return false;
      if (event->type() == QEvent::MouseButtonPress) heldOnForm_ = true;
      if (event->type() == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton) {
        heldOnForm_ = false;
      }
      MouseEvent(form, nullptr, window, mouse);
      return false;
    }
    default:
      return false;
  }
}

bool FormEventFilter::ControlEvent(Control& control, QObject* watched, QEvent* event) {
  Form& form = control.Owner();
  const int64_t handle = control.Handle();
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      MarkPreviewed(*key);
      if (KeyEvent(form, key)) return true;
      Control* still = ControlByHandle(handle);
      if (!still) return true;
      int code = TypedKeyCode(key->key(), key->modifiers(), key->text());
      if (code < 0) return false;
      still->Owner().Events().OnPreviewKeyPress(code);
      still = ControlByHandle(handle);
      if (!still) return true;
      const int typed = code;
      still->Owner().Events().OnKeyPress(*still, code);
      still = ControlByHandle(handle);
      if (!still) return true;
      // An Enter that the element refused (a text field without "M") is the
      // window's, as on a dialog: it presses the default button.
      if (code == 0) {
        if (typed == 13) PressDialogButton(*form.Widget(), nullptr, key->key());
        return true;
      }
      return PressDialogButton(*form.Widget(), still, key->key());
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      MarkPreviewed(*key);
      return KeyEvent(form, key);
    }
    case QEvent::FocusIn:
      if (ElementFocusChange(event)) form.Events().OnGotFocus(control);
      return false;
    case QEvent::FocusOut:
      if (ElementFocusChange(event)) form.Events().OnLostFocus(control);
      return false;
    case QEvent::Enter: {
      form.Send(msg::kSetCursor);
      Control* still = ControlByHandle(handle);
      if (!still) return false;
      // Entering a control counts as the first move over it.
      MouseArgs args;
      args.shift = ShiftState(QApplication::keyboardModifiers());
      still->Owner().Events().OnMouseMove(still, args);
      return false;
    }
    case QEvent::Resize:
      form.Events().OnControlResize(control);
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      // A scrolling widget's mouse events come through its viewport; one that
      // the viewport did not take comes on to the widget and was reported.
      if (watched == control.Widget() && qobject_cast<QAbstractScrollArea*>(watched)) return false;
      MouseEvent(form, &control, static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
      return false;
    default:
      return false;
  }
}

bool FormEventFilter::KeyEvent(Form& form, QKeyEvent* key) {
  // Windows repeats only the key-down of a held key.
  if (key->isAutoRepeat() && key->type() == QEvent::KeyRelease) return false;
  int code = VirtualKeyCode(key->key(), key->modifiers() & Qt::KeypadModifier);
  if (code == 0) return false;
  const int shift = ShiftState(key->modifiers());
  if (key->type() == QEvent::KeyPress) {
    form.Events().OnKeyDown(code, shift);
  } else {
    form.Events().OnKeyUp(code, shift);
  }
  return code == 0;
}

void FormEventFilter::MarkPreviewed(const QKeyEvent& key) {
  if (previewed_.size() == kMostMarks) previewed_.pop_front();
  previewed_.push_back({&key, key.type(), key.key(), key.timestamp()});
}

bool FormEventFilter::TakePreviewed(const QKeyEvent& key) {
  // The newest first: a nested key's mark lies above the one it interrupted.
  for (auto mark = previewed_.rbegin(); mark != previewed_.rend(); ++mark) {
    if (mark->event == &key && mark->type == key.type() && mark->key == key.key() &&
        mark->timestamp == key.timestamp()) {
      previewed_.erase(std::next(mark).base());
      return true;
    }
  }
  return false;
}

void FormEventFilter::MouseEvent(Form& form, Control* control, QWidget* at, QMouseEvent* mouse) {
  QWidget* target = control ? control->Widget() : form.Widget();
  if (!target) return;
  // Positions keep their fractions where the platform reports them; the form's
  // own positions count from the top of its client area, below a menu bar.
  QPointF px = at == target ? mouse->position() : at->mapTo(target, mouse->position());
  if (!control) px.ry() -= form.ClientTop();
  MouseArgs args;
  args.shift = ShiftState(mouse->modifiers());
  args.x = PxToMmX(px.x());
  args.y = PxToMmY(px.y());
  const int64_t where = control ? control->Handle() : formHandle_;
  FormEvents& events = form.Events();
  switch (mouse->type()) {
    case QEvent::MouseButtonPress:
      args.button = ButtonNumber(mouse->button());
      pressed_ = mouse->button() == Qt::LeftButton ? where : 0;
      events.OnMouseDown(control, args);
      return;
    case QEvent::MouseButtonDblClick:
      // The release that follows a double click is no further click.
      pressed_ = 0;
      events.OnDoubleClick(control);
      return;
    case QEvent::MouseMove:
      args.button = ButtonNumber(mouse->buttons());
      events.OnMouseMove(control, args);
      return;
    case QEvent::MouseButtonRelease: {
      args.button = ButtonNumber(mouse->button());
      const bool click = mouse->button() == Qt::LeftButton && pressed_ == where &&
                         target->rect().contains(px.toPoint()) &&
                         (!control || ClickedByMouse(control->Kind()));
      if (mouse->button() == Qt::LeftButton) pressed_ = 0;
      events.OnMouseUp(control, args);
      if (!click) return;
      // The mouse-up labels may have closed the form or unloaded the control.
      if (FormByHandle(formHandle_) != &form) return;
      if (control && ControlByHandle(where) != control) return;
      events.OnClick(control);
      return;
    }
    default:
      return;
  }
}

}  // namespace qz::forms
