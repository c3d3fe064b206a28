#include "windows/forms/controls/control_text.h"

#include <QStringView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstdint>

#include "platform/text/text.h"

namespace qz::forms {
namespace {

// The position in the script's text (a line break counts two) of a position
// in the widget's text.
int TextPosition(const QString& plain, int widgetPosition) {
  const int end = std::clamp(widgetPosition, 0, static_cast<int>(plain.size()));
  return end + static_cast<int>(QStringView(plain).left(end).count(QChar('\n')));
}

// The widget position of a position in the script's text: the last one that
// does not lie beyond it, so a position inside a line break stands before it.
int WidgetPosition(const QString& plain, int64_t textPosition) {
  int64_t counted = 0;
  for (int position = 0; position < plain.size(); ++position) {
    counted += plain.at(position) == QChar('\n') ? 2 : 1;
    if (counted > textPosition) return position;
  }
  return static_cast<int>(plain.size());
}

}  // namespace

std::string EditText(const QPlainTextEdit& edit) {
  QString text = edit.toPlainText();
  text.replace(QChar('\n'), QStringLiteral("\r\n"));
  return QStringToAnsi(text);
}

void SetEditText(QPlainTextEdit& edit, std::string_view text) {
  QString plain = AnsiToQString(text);
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  edit.setPlainText(plain);
  edit.moveCursor(QTextCursor::Start);
}

TextSelection EditSelection(const QPlainTextEdit& edit) {
  const QString plain = edit.toPlainText();
  const QTextCursor cursor = edit.textCursor();
  const int start = TextPosition(plain, cursor.selectionStart());
  return {start, TextPosition(plain, cursor.selectionEnd()) - start};
}

void SetEditSelection(QPlainTextEdit& edit, TextSelection selection) {
  const QString plain = edit.toPlainText();
  const int64_t first = std::max(0, selection.start);
  const int start = WidgetPosition(plain, first);
  const int end = WidgetPosition(plain, first + std::max(0, selection.length));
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
  // The widget's own caret: a change label that rewrites the text while it is
  // put in leaves the caret where the label put it.
  edit.insertPlainText(plain);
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
