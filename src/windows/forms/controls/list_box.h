#pragma once
// The widget of list boxes and folder lists: a list whose current item is the
// one the script or the user chose. Qt's list makes its first item current
// when it gets the focus without one; the classic list box shows the focus
// there but keeps no current item until one is chosen.
//
// Every item is one line of the list's font, so all items are as high as one:
// a list that a script fills item by item is laid out again each time the run
// lets the display work, and measuring every item each time made filling it
// quadratic.
#include <QListWidget>

namespace qz::forms {

class ListBoxWidget : public QListWidget {
 public:
  explicit ListBoxWidget(QWidget* parent = nullptr);

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace qz::forms
