#pragma once
// The dotted names of the substitution. DispatchCategory hands "CATEGORY.PROPERTY"
// and "CATEGORY(index).PROPERTY" to the reader registered for the category in
// Svc().categories; AskLastResort offers the dotted names that no category and no
// window prefix answered to the plug-ins and (outside query mode) the extensions.
// A failing reader or plug-in counts as one that gave no value.
#include <string>

#include "interpreter/reference.h"

namespace qz {

// kPass for a category nobody registered, kKeywords when its reader gave an
// empty value, kValue with a non-empty value.
Answer DispatchCategory(Reference& ref, std::string& value);

// kValue with the first non-empty answer, else kPass.
Answer AskLastResort(Reference& ref, std::string& value);

}  // namespace qz
