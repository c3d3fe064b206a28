#pragma once
// The widget of the label list (Label): a caption that wraps at the element's
// width as the classic label control does it. Words go to the next line, a
// word wider than the element is broken, the alignment holds for every line,
// and nothing is drawn outside the element. Its size hint stays one line, so
// a label that sizes itself grows to the width of its caption.
#include <QLabel>

namespace qz::forms {

class ElementLabel : public QLabel {
 public:
  explicit ElementLabel(const QString& caption, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace qz::forms
