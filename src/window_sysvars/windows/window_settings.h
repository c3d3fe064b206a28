#pragma once
// The window settings of the system-variable writer: an assignment to
// "Anzeige.<keyword>" or "Anzeige(<window>).<keyword>" (the writer has made that
// window current) changes the current script window. The route takes every
// name it is given; any name but its own keywords is a window property, mapped
// by the property keywords ("FÜLLSTIL" is FillStyle, "X" the left edge in
// millimetres), and a property the window does not have changes nothing.
//
//   ID             makes the named window (or "#n") current and focuses the
//                  current window, also when none was found
//   TITEL          the caption
//   ANIMIEREN      shows or hides the window animated (window_animation.h);
//                  the flags are the value, the duration in milliseconds the
//                  name's arguments ("Anzeige.ANIMIEREN 500"), else 200
//   INTASKLEISTE   0 takes the taskbar button away, else gives it back
//   TOOLFENSTER    not 0 makes a tool window (extended style bit 128)
//   MINDESTBREITE, MAXIMALBREITE, MINDESTHÖHE, MAXIMALHÖHE
//                  the size limits in millimetres (0: none), applied at once
//   BLINKEN        asks for the user's attention; a negative count stops
//   STATUS         0 normal, 1 minimised, 2 maximised; other numbers nothing
//   TRANSPARENZ    "percent[;colour]": translucency, the colour cut out
//   VERSCHIEBBAR   0: the window keeps its place against the user's drags
//   RANDLOS        the leading number of the value: not 0 takes the border
//                  away, 0 gives it back
//   SYSTEMMENÜ(<id>)  "caption[;position]": a system-menu item; "-" a
//                  separator, "" the default menu; an id that is no number
//                  above 0 is reported ("Ungültige Systemmenü-ID '<id>'")
//   KEINREFRESH    not 0 locks the window's drawing, 0 unlocks (one window at
//                  a time)
//   PUNKT          "x;y": one point in the drawing colour, millimetres (both
//                  coordinates needed)
//   GITTER         "columns;rows": lines at every multiple of each spacing in
//                  the drawing colour (a spacing not above 0 draws none)
//   EDITORFENSTER  the designer's setting: nothing at run time
#include <string>

#include "core/writers/sysvar_name.h"

namespace qz {

void WriteWindowSetting(const SysVarName& name, std::string& value, std::string& originalValue);

// Makes the named window (or "#n") current and focuses the current window, also
// when none was found: the setting ID and the keyword AKTIVESFENSTER.
void SelectWindowAndFocus(const std::string& window);

}  // namespace qz
