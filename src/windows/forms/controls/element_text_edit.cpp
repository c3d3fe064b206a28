#include "windows/forms/controls/element_text_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <climits>

namespace qz::forms {

ElementTextEdit::ElementTextEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void ElementTextEdit::SetAlignment(int alignment) {
  alignment_ = alignment;
  Qt::Alignment flags = Qt::AlignLeft;
  if (alignment == 1) flags = Qt::AlignRight;
  if (alignment == 2) flags = Qt::AlignHCenter;
  QTextOption option = document()->defaultTextOption();
  option.setAlignment(flags);
  document()->setDefaultTextOption(option);
}

int ElementTextEdit::Room() const {
  if (maxLength_ == 0) return INT_MAX;
  const QTextCursor cursor = textCursor();
  const int length = document()->characterCount() - 1;
  return std::max(0, maxLength_ - (length - (cursor.selectionEnd() - cursor.selectionStart())));
}

void ElementTextEdit::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  const bool types = !text.isEmpty() && text.at(0).isPrint();
  if (types && text.size() > Room()) {
    QApplication::beep();
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void ElementTextEdit::insertFromMimeData(const QMimeData* source) {
  if (maxLength_ == 0 || !source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  const QString text = source->text().left(Room());
  if (text.size() < source->text().size()) QApplication::beep();
  textCursor().insertText(text);
}

}  // namespace qz::forms
