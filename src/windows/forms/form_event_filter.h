#pragma once
// The one translation point from Qt events to the form's callbacks and numbered
// messages, installed on a form's window, on each of its control widgets and on
// the viewports of the scrolling ones. It finds its form by handle on every
// event, so a form that closed meanwhile receives nothing; after a callback it
// looks the form and the control up again, because the callback's labels may
// have closed or unloaded them.
#include <QObject>
#include <cstdint>
#include <deque>

#include "windows/forms/controls/control_kind.h"

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace qz::forms {

class Form;
class Control;

class FormEventFilter : public QObject {
 public:
  explicit FormEventFilter(int64_t formHandle) : formHandle_(formHandle) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool FormEvent(Form& form, QEvent* event);
  bool ControlEvent(Control& control, QObject* watched, QEvent* event);
  // Key down and up as the form previews them; true when a handler swallowed
  // the key.
  bool KeyEvent(Form& form, QKeyEvent* key);
  // Marks the key event as previewed by a control; TakePreviewed tells whether
  // it was, and takes the mark away.
  void MarkPreviewed(const QKeyEvent& key);
  bool TakePreviewed(const QKeyEvent& key);
  // Mouse events of the bare form (control nullptr) or of a control; at is the
  // widget the event was delivered to.
  void MouseEvent(Form& form, Control* control, QWidget* at, QMouseEvent* mouse);

  int64_t formHandle_;
  // The control (or the form) a button went down on, so that the button's
  // release there is a click; 0 when none.
  int64_t pressed_ = 0;
  // A button went down on the bare form and is still held: the form has the
  // mouse, and its moves and the release are the form's, also over a control.
  bool heldOnForm_ = false;
  // The key events a control previewed that may still come on to the form. A
  // key the control does not take goes on to its parents as the same event
  // object, also when the key's labels took the focus away from the control
  // (disabled it, activated another window, rebuilt the window), so the form
  // knows it by its mark rather than by the focus. The labels of a key down let
  // further keys through (its own key up among them), each previewed and marked
  // before the key down goes on: every event keeps its own mark, which the
  // form takes away. The event's time and key tell a later event at the same
  // address apart.
  struct KeyMark {
    const QKeyEvent* event = nullptr;
    int type = 0;
    int key = 0;
    uint64_t timestamp = 0;
  };
  // Marks of keys that a control took stay behind; the oldest go.
  static constexpr size_t kMostMarks = 16;
  std::deque<KeyMark> previewed_;
};

// The character code of a typed key as the key-press handlers see it: control
// codes for Enter, Backspace, Esc and Ctrl+letter, else the Windows-1252 code of
// the text; -1 for keys that type nothing (Tab among them: it moves the focus).
int TypedKeyCode(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

// True for the kinds whose click is a press and release of the left button on
// them (text, label, image, picture box); the others report clicks by their own
// signals.
bool ClickedByMouse(ControlKind kind);

}  // namespace qz::forms
