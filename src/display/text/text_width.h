#pragma once
// The width in pixels of a text (Windows-1252) in the program's default font,
// the font that windows without a font of their own draw with. Without a GUI
// application there is no font: each character then counts 8 pixels.
//
// TextExtentPixels measures a text of several lines (separated by CR LF) in a
// given font: the width of its widest line and the height of all its lines.
#include <QFont>
#include <QSizeF>
#include <string_view>

namespace qz {

double TextWidthPixels(std::string_view ansi);
QSizeF TextExtentPixels(std::string_view ansi, const QFont& font);

}  // namespace qz
