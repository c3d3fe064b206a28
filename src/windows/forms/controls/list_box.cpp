#include "windows/forms/controls/list_box.h"

namespace qz::forms {

ListBoxWidget::ListBoxWidget(QWidget* parent) : QListWidget(parent) { setUniformItemSizes(true); }

void ListBoxWidget::focusInEvent(QFocusEvent* event) {
  const bool noneCurrent = currentRow() < 0;
  QListWidget::focusInEvent(event);
  if (noneCurrent && currentRow() >= 0) setCurrentRow(-1, QItemSelectionModel::NoUpdate);
}

}  // namespace qz::forms
