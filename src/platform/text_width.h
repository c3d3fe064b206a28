#pragma once
// The width in pixels of a text (Windows-1252) in the program's default font,
// the font that windows without a font of their own draw with. Without a GUI
// application there is no font: each character then counts 8 pixels.
#include <string_view>

namespace qz {

double TextWidthPixels(std::string_view ansi);

}  // namespace qz
