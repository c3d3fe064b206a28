#pragma once
// Assignments to the FENSTER category: FENSTER(search).PROPERTY := value or
// FENSTER.PROPERTY search := value changes a window of any program, found by
// the window search (a search text sets the found window anew; the writer does
// not keep it for NACHFOLGER), or the window found last. Without a window
// nothing happens.
//
//   TITEL          the title
//   MUTTERNUMMER   a window of this program goes into the own window with that
//                  handle (0: top-level again); other programs' windows belong
//                  to the window manager and are never moved into another
//   AKTIVIEREN, NACHVORNE   activates the window and brings it to the front
//   NACHHINTEN     puts it below the others
//   IMMEROBEN      not 0: above the others; 0: among them
//   DEAKTIVIERT    not 0 disables, 0 enables a window of this program
//   FLAGS, FLAGSX  adds (> 0) or clears (< 0) style bits (window_style_word.h)
//   MAXIMIERUNG, MINIMIERUNG, GRÖßENVERÄNDERUNG  adds or removes that box or the
//                  sizing border
//   VERSCHIEBBAR   0: the window keeps its place against the user's drags
//   MESSAGE        "number;wParam;lParam" sent (window_messages.h)
//   SYSTEMBEFEHL   the system command of that number
//   BLINKEN        asks for attention; a negative count stops
//   X, Y, BREITE, HÖHE  one side of the outer rectangle, in the script's unit
//   TRANSPARENZ    "percent[;colour]"
//   SCHLIEßEN      closes the window
//   KEINREFRESH    not 0 locks drawing of a window of this program, 0 unlocks
#include <string>

#include "core/writers/sysvar_name.h"

namespace qz {

void SetWindowProps(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
