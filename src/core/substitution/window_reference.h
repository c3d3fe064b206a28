#pragma once
// The window prefixes of dotted reference names: "Anzeige.TITEL" reads the current
// script window, "Anzeige(Haupt).TITEL" makes the window Haupt current for this
// reference only (the caller puts ref.savedView back afterwards), and a name that
// begins with "." reads the current window. Other dotted names pass on.
#include <string>

#include "core/substitution/reference.h"

namespace qz {

// True for a name behind the window prefix, "Anzeige." or "Anzeige(": no
// category bears the prefix's name.
bool HasWindowPrefix(const Reference& ref);

// A named window that does not exist gives "0" for ".EXISTIERT" and otherwise
// "?", reported during a run unless in query mode. "Anzeige(" without a ")."
// after it gives an empty value.
Answer ResolveWindowPrefix(Reference& ref, std::string& value);

}  // namespace qz
