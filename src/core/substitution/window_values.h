#pragma once
// The values of the current script window and of the elements on it, for the
// reference names that begin with "." once the window prefix is handled
// (".TITEL", ".MAUSX", ".ELEMENT(OK).TEXT").
#include <string>

#include "core/substitution/reference.h"

namespace qz {

// kValue with the window's or element's value (possibly empty); kKeywords when
// there is none; kPass hands a name with a second "." to the plug-ins.
Answer ReadWindowValue(Reference& ref, std::string& value);

}  // namespace qz
