#pragma once
// The font dialog with a text colour: face, size (any fraction of a point),
// bold, italic, underline, strike-out and colour. On a display it is a dialog of
// our own around Qt's font chooser with a colour button; automated runs answer
// it from the answers file with a line "name;size;colour" (size with a decimal
// comma or point, colour "$" and the decimal value or the bare number, e.g.
// "Arial;10,5;$255") or "<Abbrechen>", and log it:
//   FontDialog TAB Schrift TAB name;size;colour TAB answer
#include <cstdint>
#include <optional>
#include <string>

#include "platform/dialogs/common_dialogs.h"

namespace qz {

// True when confirmed: font and colour hold the choice; unchanged otherwise.
bool FontColorDialog(FontChoice& font, int32_t& colour);

// The answer line as the automated dialog reads it; nothing when it is none.
struct FontColorAnswer {
  std::string name;  // Windows-1252
  double size = 0;
  int32_t colour = 0;
};
std::optional<FontColorAnswer> ParseFontColorAnswer(const std::string& utf8Line);

}  // namespace qz
