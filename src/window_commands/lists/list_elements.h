#pragma once
// What the list command shares with the list values and list writes: finding
// a list-type element by its ID, the sort key of an item text, and selecting
// the entry a text begins.
#include <string>
#include <string_view>

#include "windows/forms/controls/control.h"
#include "windows/forms/form.h"

namespace qz {

// The first element of the form whose tag's ID part equals id without regard
// to case, searching the combo boxes, then the list boxes, the folder lists and
// the drive lists, each in index order; nullptr for an empty ID.
forms::Control* FindListElement(const forms::Form& form, std::string_view id);

// The sort key of an item: when the separator is not empty and occurs in the
// text (exact comparison), the text after the first character of its first
// occurrence; otherwise the whole text. TextAfter("b;2", ";") is "2";
// TextAfter("x::5", "::") is ":5".
std::string_view TextAfter(std::string_view text, std::string_view separator);

// Makes the first entry whose beginning equals text without regard to case
// the current one; a list box also marks it selected, as the only one unless
// its tag carries the mark M. An empty text matches the first entry. False, and
// nothing changed, when no entry begins so.
bool SelectListItem(forms::Control& list, std::string_view text);

}  // namespace qz
