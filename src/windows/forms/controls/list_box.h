#pragma once
// The widget of list boxes and folder lists: a list whose current item is the
// one the script or the user chose. Qt's list makes its first item current
// when it gets the focus without one; the classic list box shows the focus
// there but keeps no current item until one is chosen.
#include <QListWidget>

namespace qz::forms {

class ListBoxWidget : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace qz::forms
