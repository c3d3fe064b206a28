#pragma once
// The properties of how elements look and take input, by name: "Alignment" of
// labels and text fields (0 left, 1 right, 2 centred), "BorderStyle" of labels,
// images and picture boxes (0 none, 1 a frame line), "AutoSize" of labels,
// "MaxLength" and "Locked" of text fields, "Stretch" of images and picture boxes,
// "Default", "Cancel" and "Style" (0 the system push button, 1 the graphical
// look) of buttons. A control without the property answers "no such property".
#include <string>
#include <string_view>

#include "windows/forms/controls/control.h"

namespace qz::forms {

PropResult GetLookProperty(const Control& control, std::string_view name, std::string& value);
PropResult SetLookProperty(Control& control, std::string_view name, std::string_view value);

}  // namespace qz::forms
