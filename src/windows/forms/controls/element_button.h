#pragma once
// The widget of the button list (B_Button): one control that is shown in one of
// three looks. The graphical look paints the back colour, a picture and the
// caption itself; the system look is the platform's own push button; the check
// box look is a standard check box that keeps its check state. A button may be
// the default button of its form (Enter) or its cancel button (Esc).
#include <QImage>
#include <QPushButton>

namespace qz::forms {

enum class ButtonLook { kGraphical, kSystem, kCheckBox };

class ElementButton : public QPushButton {
 public:
  explicit ElementButton(const QString& caption, QWidget* parent = nullptr);

  ButtonLook Look() const { return look_; }
  void SetLook(ButtonLook look);
  const QImage& Picture() const { return picture_; }
  void SetPicture(const QImage& picture);
  bool Cancel() const { return cancel_; }
  // Only one button of a form is its cancel button: the others lose the flag.
  void SetCancel(bool cancel);
  // Only one button of a form is its default button: the others lose the flag.
  void SetDefaultButton(bool isDefault);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintGraphical();
  void PaintCheckBox();

  ButtonLook look_ = ButtonLook::kGraphical;
  QImage picture_;
  bool cancel_ = false;
};

// Checks or unchecks a check box or option button; an option button that is the
// checked one of its container can be unchecked too (none is checked then).
void SetButtonChecked(QAbstractButton& button, bool checked);

// The form's default or cancel button among the buttons under window; nullptr
// when none is set.
ElementButton* DefaultButtonOf(QWidget* window);
ElementButton* CancelButtonOf(QWidget* window);

}  // namespace qz::forms
