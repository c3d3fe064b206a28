#pragma once
// The text operations that text output and printing share: a text at the
// drawing position or wrapped into a block, a text on the printer under the
// script's title, and the text mask that turns the outline of a text into the
// clip of its surface.
#include <string>
#include <string_view>

#include <QPainterPath>

#include "pictures/drawing/draw_surface.h"

namespace qz {

class PrinterSurface;

// The Windows text-drawing formats.
inline constexpr int kFormatLeft = 0;
inline constexpr int kFormatCentre = 1;
inline constexpr int kFormatRight = 2;

// Width 0: the surface's Print at the drawing position. Otherwise the text is
// wrapped at blanks into a block of that width (millimetres) starting at the
// drawing position, each line aligned by the format; tabs expand to the next
// multiple of eight blanks; CR LF, CR or LF break lines. The drawing position
// then stands at the bottom of the block (x unchanged). With outline nothing is
// drawn: the letters' outline goes into it (in pixels) and the position moves
// as if the text had been written.
void DrawTextBlock(DrawSurface& surface, std::string_view ansiText, float width, int format,
                   QPainterPath* outline = nullptr);

// Prints the text on the current printer at its drawing position, with a line
// end unless noLineEnd; a job it opens carries the current script's title.
void PrinterPrint(std::string_view ansiText, bool noLineEnd);

// The printer surface, named with the current script's title for the next job;
// nullptr without a printer.
PrinterSurface* TitledPrinter();

}  // namespace qz
