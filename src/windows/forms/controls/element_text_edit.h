#pragma once
// The widget of text fields (Text1): a plain text edit with the classic text
// box's limit on what the user may type or paste (0 = no limit; text that the
// program sets is not limited) and its alignment (0 left, 1 right, 2 centred).
#include <QPlainTextEdit>

namespace qz::forms {

class ElementTextEdit : public QPlainTextEdit {
 public:
  explicit ElementTextEdit(QWidget* parent = nullptr);

  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int maxLength) { maxLength_ = std::max(0, maxLength); }
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // The characters the user may still add in place of the selection.
  int Room() const;

  int maxLength_ = 0;
  int alignment_ = 0;
};

}  // namespace qz::forms
