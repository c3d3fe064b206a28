#pragma once
// The German keywords that scripts use for the properties of windows and
// elements, turned into the property names of the forms layer, with what the
// caller has to do with the value: evaluate it as a number, convert it between
// millimetres and a window's twips, or read it as a colour text. A name that is
// no keyword comes back unchanged and is handled as a text.
#include <string>
#include <string_view>

#include "windows/forms/controls/control_kind.h"

namespace qz {

struct PropNameFlags {
  bool numeric = true;
  bool length = false;  // held by a script window in twips
  bool colour = false;
};

// Keywords of windows and elements; isWindow decides "BREITE" and "HÖHE" (inner
// size of a window, outer size of an element).
std::string MapPropName(std::string_view name, PropNameFlags& flags, bool isWindow);

// Keywords of elements: the text keywords depend on whether the element bears a
// text (text field, list, combo box); every other name goes to MapPropName. An
// empty name means a property the element does not have.
std::string MapElementProp(forms::ControlKind kind, std::string_view name, PropNameFlags& flags);

}  // namespace qz
