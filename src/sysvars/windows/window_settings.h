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
//   MINDESTBREITE, MAXIMALBREITE, MINDESTHÖHE, MAXIMALHÖHE
//                  the size limits in millimetres (0: none), applied at once
//   EDITORFENSTER  the designer's setting: nothing at run time
#include <string>

#include "core/writers/sysvar_name.h"

namespace qz {

void WriteWindowSetting(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
