#pragma once
// The FENSTER category: [Qz.FENSTER(search).PROPERTY] or [Qz.FENSTER.PROPERTY
// search] reads a window of any program, found by the window search
// (window_finder.h: a title pattern, "#NUMMER=", "#KLASSE=", "#POSITION=").
// With a search text the search runs first (in query mode too) and the text is
// kept for NACHFOLGER; without one the property is read from the window that
// the last search of any kind found.
//
//   TITEL         the title this reference's search found; "" without a
//                 search text and in query mode
//   KLASSE        the class name (at most 255 characters)
//   MUTTERNUMMER  the parent's handle ("0" for a top-level window); "" for none
//   TIEFE         the depth below the desktop (1 a top-level window)
//   DA            "1" visible, "-1" hidden, "0" none found
//   NACHFOLGER    the title of the next window that matches the kept search
//                 text; the search moves on to it
//   SICHTBAR      "1" or "0"; "" for none
//   DEAKTIVIERT   "1" when disabled or none found (other programs' windows: "0")
//   FLAGS, FLAGSX the style words as signed numbers (window_style_word.h)
//   MAXIMIERUNG, MINIMIERUNG, GRÖßENVERÄNDERUNG
//                 "1" when the style word has that box or the sizing border
//   NUMMER        the handle, "0" for none
//   X, Y, BREITE, HÖHE
//                 the outer rectangle in the script's unit, 2 decimals; ""
//                 when it cannot be read
//   TASKID        this program's process for its own windows, else 0
//   PROZESSID     the process that owns the window (_NET_WM_PID, else the
//                 process the X server knows for a local client), else 0
//   MONITOR       the number of the monitor that holds the window's centre
//   LISTE         without search text the titled visible top-level windows,
//                 topmost first; with one the found window and every titled
//                 visible window after it in the search's order; CR LF joined
// Any other property gives "".
#include <string>

#include "core/run/dispatch.h"

namespace qz {

std::string SubstWindowProps(CategoryQuery& query);

// The search text of the last FENSTER reference that carried one.
std::string& ForeignWindowSearchText();

// The search text of a reference or an assigned name: the argument text, else
// the parenthesised part.
std::string ForeignSearchText(const std::string& arguments, const std::string& index);

}  // namespace qz
