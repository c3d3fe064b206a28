#pragma once
// The mouse pointer of a form or control by its classic number: 0 the default,
// 1 arrow, 2 cross, 3 I-beam, 4 icon, 5 size all, 6 size NE-SW, 7 size N-S, 8
// size NW-SE, 9 size W-E, 10 up arrow, 11 hourglass, 12 no drop, 13 arrow with
// hourglass, 14 arrow with question mark, 15 size all, 99 the widget's own
// picture (its mouse icon).
#include <QCursor>
#include <QImage>
#include <QWidget>
#include <optional>

namespace qz::forms {

inline constexpr int kCustomPointer = 99;

// The cursor of a pointer number (99: the icon); nothing for the default
// pointer 0, a number that names no pointer, or 99 without an icon.
std::optional<QCursor> CursorForPointer(int pointer, const QImage& icon);
// False for a number that names no pointer; the pointer then stays.
bool SetMousePointer(QWidget& widget, int pointer);
int MousePointerOf(const QWidget& widget);
// The picture of pointer 99; it shows at once when the widget has pointer 99.
void SetMouseIcon(QWidget& widget, const QImage& icon);

}  // namespace qz::forms
