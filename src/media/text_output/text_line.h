#pragma once
// One line of the text output and printing commands: the options that place,
// style, align, wrap and turn a text, walked in their stored order, then the
// output and the page action. Text output (40) works on windows, picture boxes
// and the printer and puts the font back; printing (36) works on the printer
// only and keeps every font change.
#include <functional>
#include <string>

#include "pictures/drawing/draw_surface.h"

namespace qz {

class clScriptLine;

struct TextLine {
  std::string text;
  std::function<DrawSurface*()> target;
  bool printer = false;
  // Z centres a block by its width (text output) or always by the text (printing).
  bool centreByBlock = true;
  bool xGiven = false;
  bool yGiven = false;
  int format = 0;   // 0 left, 1 centred, 2 right
  float block = 0;  // block width in millimetres, 0 = none
  int angle = 0;    // whole degrees, positive = clockwise
  enum class Page { kNone, kNew, kEnd } page = Page::kNone;
  bool offset = false;
  bool mask = false;

  DrawSurface* Surface() const { return target ? target() : nullptr; }
};

// Walks the options of the line (all but " ", D, Q and O) in their stored
// order; false when the printer-setup dialog was cancelled and the line ends.
// A failing step is skipped.
bool WalkTextOptions(TextLine& state, const clScriptLine& line);

// The steps after the walk: margin correction, alignment, mask, output and page
// action.
void WriteTextLine(TextLine& state);

// New page or end of document on the printer, as L and E asked.
void PageAction(const TextLine& state);

// The rotation angle of W: the leading number rounded to a whole number (ties
// to even), 0 when there is none or it is beyond any sensible angle.
int AngleOf(const std::string& value);

// The style reset of a line without O (text output with O, printing without):
// black, neither bold nor underlined nor italic.
void PlainStyle(DrawSurface& surface);

}  // namespace qz
