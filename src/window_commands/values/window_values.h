#pragma once
// The values that references read from the script's own windows:
// "[Anzeige.TITEL]", "[Anzeige(Haupt).MAUSX]", "[Anzeige.Element(OK).Text]".
// The substitution takes the window prefix off and selects the window; every name
// that then begins with "." comes here, upper-cased, and is read in the current
// script window (ReadCurrentWindowValue):
//
// - the window's own values (".TASTE", ".MAUSX", ".FARBE", ".TEXTBREITE", ...),
//   each under its exact name;
// - ".DESIGNEROBJEKT(<frame>).<property>": a shape element;
// - ".ELEMENT(<ID>).<property>", or ".ELEMENT.<property>" and ".ELEMENT" with the
//   ID in the argument text: an element (element_values.h);
// - any other name of letters: without a second "." a property of the window by
//   its keyword (".TITEL", ".X"; lengths in millimetres); with one, the name is
//   handed on without its leading ".".
//
// Reading changes nothing. A window value is a value even when empty; an element
// without a value, a mouse value while the mouse is outside, and every failure
// (no current window, a closed window, a property the window lacks) give none.
#include <string>

#include "services/window_service.h"

namespace qz {

// Fills Windows().ReadWindowValue.
void RegisterWindowValues();

WindowValue ReadCurrentWindowValue(const std::string& name, const std::string& args,
                                   const std::string& upperArgs);

}  // namespace qz
