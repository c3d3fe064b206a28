#pragma once
// The window routes of the system-variable writer, for a dotted name whose
// category is empty: "Anzeige.<...>", "Anzeige(<window>).<...>" or a bare
// ".<...>" without a default object; the key begins with ".".
//
// - ".ELEMENT", ".ELEMENT(<n>)" (no further "."): the element route, with <n> as
//   the element when the name has no arguments;
// - any other property without a further ".": a setting of the current window,
//   with its parenthesised part taken out;
// - ".ELEMENT(<ID>).<property>": the element route with <ID> as the element;
// - ".ELEMENT.<property>": the element route with the arguments, or "??" (the
//   element clicked last) without them;
// - ".DESIGNEROBJEKT(<ID>).<property>": the shape route.
// The ELEMENT forms are told by binary comparison of the Windows-1252 bytes, so
// "ELEMENTS" is none.
#include <string>
#include <string_view>

#include "core/writers/sysvar_name.h"

namespace qz {

// True when a route took the name. False passes it on: the route's slot is
// empty, or the dotted name belongs to no window, in which case the key and the
// name offered to the plug-ins become the property (".OBJ.FARBE" goes on as
// "OBJ.FARBE").
bool WriteWindowRoute(SysVarName& parts, std::string& value, std::string& originalValue);

// The ELEMENT forms: a property from "ELEMENT" up to "ELEMENT." followed by byte
// 255, both included. The single keywords use it for keys beginning ".ELEMENT".
bool IsElementProperty(std::string_view property);

}  // namespace qz
