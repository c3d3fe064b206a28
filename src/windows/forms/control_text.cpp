#include "windows/forms/control_text.h"

#include <QTextCursor>
#include <algorithm>

#include "platform/text.h"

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

}  // namespace qz::forms
