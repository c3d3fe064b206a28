#pragma once
// The properties of a window element as scripts read and assign them
// ("[Qz.Anzeige.ELEMENT(OK).TEXT]", "Anzeige.ELEMENT(OK).SCHRIFTFARBE = $FF").
// German keywords go through the keyword tables of the script window
// (MapElementProp, MapPropName); any other name reaches the element's property of
// that name in the forms layer, and a name the element does not have is kept as
// an extra property of its window under "<ID>_<name>".
#include <string>

#include "windows/forms/controls/control.h"

namespace qz {

// The value of a property as text: "" when it cannot be read. Truth values read
// "-1"/"0", lengths millimetres of the element's container. The rows whose
// failures reach the substitution (LÄNGE, TYP, MUTTERNUMMER) may raise the run
// time's error. id is the ID as the reference gave it (balloon tips).
std::string SubstElementProps(forms::Control& element, const std::string& property,
                              const std::string& id);

// Carries out an assignment. Actions (ZPOSITION, AKTIVIEREN, METHODE.<name>,
// BILD, ...) may raise the run time's error for the caller to handle; the plain
// assignment of a property never raises: false when the property cannot take the
// value (it stays as it was), true otherwise, also when the name became an extra
// property. id names the element's balloon tip.
bool SetElementProps(forms::Control& element, std::string property, const std::string& value,
                     const std::string& id);

}  // namespace qz
