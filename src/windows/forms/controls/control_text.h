#pragma once
// The text of a text box as scripts see it: Windows-1252 with CR LF line breaks,
// while the widget holds a QString with "\n". Selection positions count the
// characters of that text, a line break as two, and are clamped to it; a
// position inside a line break stands before it. Setting the text puts the
// caret at its start.
#include <QPlainTextEdit>
#include <optional>
#include <string>
#include <string_view>

#include "windows/forms/controls/control.h"

namespace qz::forms {

struct TextSelection {
  int start = 0;
  int length = 0;
};

std::string EditText(const QPlainTextEdit& edit);
void SetEditText(QPlainTextEdit& edit, std::string_view text);
TextSelection EditSelection(const QPlainTextEdit& edit);
void SetEditSelection(QPlainTextEdit& edit, TextSelection selection);
// The selected text with CR LF line breaks; replacing it selects nothing after.
std::string SelectedEditText(const QPlainTextEdit& edit);
void ReplaceEditSelection(QPlainTextEdit& edit, std::string_view text);

// The caret (the start of the selection) of a text box as 1-based line and
// column; lines are the text's lines, not the wrapped rows on the screen.
struct CaretPosition {
  int line = 1;
  int column = 1;
};
// Nothing for a control that is no text box.
std::optional<CaretPosition> EditCaret(const Control& control);

}  // namespace qz::forms
