#pragma once
// The widget of each control kind, made with the settings of the kind's
// template (captions, fonts, ranges, selection mode), so that a loaded element
// starts as a copy of member 0. Menus have no widget here: the menu bar owns
// their actions.
#include <QComboBox>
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

// A new hidden widget of the kind, owned by parent; nullptr for menu kinds.
QWidget* MakeControlWidget(ControlKind kind, QWidget* parent);

}  // namespace qz::forms
