#pragma once
// Property lists: "name=value" items that the window, element and list commands
// apply to a script window or one of its elements. Items are separated by CR LF
// when the list holds one (after "¶" became CR LF), else by ";"; names and values
// are taken as written, not trimmed. Each item is applied on its own, so a
// failing item never stops the list.
#include <string_view>

#include "windows/forms/controls/control.h"

namespace qz {

class F_View;

// Applies the list to the window, or to its element when element is given. An
// element's items go through the element property setter (SetElementProps), so
// its action keywords work in lists too.
void ApplyPropertyList(F_View& window, forms::Control* element, std::string_view list);

// Sets one property by name on the window or its element; a name the target
// does not have is kept as an extra element property of the window under the
// element's ID (the window's name for the window itself). A value the property
// cannot take leaves it as it was.
void SetPropertyOrExtra(F_View& window, forms::Control* element, std::string_view property,
                        std::string_view value);

}  // namespace qz
