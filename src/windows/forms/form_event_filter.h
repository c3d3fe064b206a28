#pragma once
// The one translation point from Qt events to the form's callbacks and numbered
// messages, installed on a form's window and on each of its control widgets. It
// finds its form by handle on every event, so a form that closed meanwhile
// receives nothing.
#include <QObject>
#include <cstdint>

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
  bool ControlEvent(Control& control, QEvent* event);

  int64_t formHandle_;
};

// The character code of a typed key as the key-press handlers see it: control
// codes for Enter, Backspace, Esc and Ctrl+letter, else the Windows-1252 code of
// the text; -1 for keys that type nothing (Tab among them: it moves the focus).
int TypedKeyCode(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

}  // namespace qz::forms
