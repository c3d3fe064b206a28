#pragma once
// The widget of each control kind, made with the settings of the kind's
// template (captions, fonts, ranges, selection mode), so that a loaded element
// starts as a copy of member 0. Menus have no widget here: the menu bar owns
// their actions.
#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <functional>

#include "windows/forms/controls/control_kind.h"

namespace qz::forms {

// The combo box of combo lists and drive lists: it tells when its list opens.
class DropDownCombo : public QComboBox {
 public:
  using QComboBox::QComboBox;
  std::function<void()> onDropDown;

  void showPopup() override;
};

// The label of the label list: its caption wraps at the element's width as the
// classic label control does it. Words go to the next line, a word wider than
// the element is broken, the alignment holds for every line, and nothing is
// drawn outside the element. Its size hint stays one line, so a label that
// sizes itself grows to the width of its caption.
class ElementLabel : public QLabel {
 public:
  explicit ElementLabel(const QString& caption, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A new hidden widget of the kind, owned by parent; nullptr for menu kinds.
QWidget* MakeControlWidget(ControlKind kind, QWidget* parent);

}  // namespace qz::forms
