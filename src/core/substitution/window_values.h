#pragma once
// The values of the current script window and of the elements on it, for the
// reference names that begin with "." once the window prefix is handled
// (".TITEL", ".MAUSX", ".ELEMENT(OK).TEXT"). The window subsystem answers them
// (Windows().ReadWindowValue); the core only turns its answer into the
// resolution's next step.
#include <string>

#include "core/substitution/reference.h"

namespace qz {

// kValue with the window's or element's value (possibly empty); kKeywords when
// there is none; kPass hands the name, without its leading ".", to the plug-ins,
// extensions and script objects.
Answer ReadWindowValue(Reference& ref, std::string& value);

}  // namespace qz
