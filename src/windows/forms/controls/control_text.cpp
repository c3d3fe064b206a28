#include "windows/forms/controls/control_text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "platform/text/text.h"

namespace qz::forms {

std::string EditText(const QPlainTextEdit& edit) {
  QString text = edit.toPlainText();
  text.replace(QChar('\n'), QStringLiteral("\r\n"));
  return QStringToAnsi(text);
}

void SetEditText(QPlainTextEdit& edit, std::string_view text) {
  QString plain = AnsiToQString(text);
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  edit.setPlainText(plain);
  edit.moveCursor(QTextCursor::End);
}

TextSelection EditSelection(const QPlainTextEdit& edit) {
  const QTextCursor cursor = edit.textCursor();
  return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

void SetEditSelection(QPlainTextEdit& edit, TextSelection selection) {
  const int size = static_cast<int>(edit.toPlainText().size());
  const int start = std::clamp(selection.start, 0, size);
  const int end = std::clamp(start + std::max(0, selection.length), start, size);
  QTextCursor cursor = edit.textCursor();
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  edit.setTextCursor(cursor);
}

std::string SelectedEditText(const QPlainTextEdit& edit) {
  QString text = edit.textCursor().selectedText();
  text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  return QStringToAnsi(text);
}

void ReplaceEditSelection(QPlainTextEdit& edit, std::string_view text) {
  QString plain = AnsiToQString(text);
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QTextCursor cursor = edit.textCursor();
  cursor.insertText(plain);
  edit.setTextCursor(cursor);
}

std::optional<CaretPosition> EditCaret(const Control& control) {
  const auto* edit = dynamic_cast<const QPlainTextEdit*>(control.Widget());
  if (!edit) return std::nullopt;
  const int start = edit->textCursor().selectionStart();
  const QTextBlock block = edit->document()->findBlock(start);
  if (!block.isValid()) return CaretPosition{};
  return CaretPosition{block.blockNumber() + 1, start - block.position() + 1};
}

}  // namespace qz::forms
