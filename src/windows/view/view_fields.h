#pragma once
// The scalar public fields of a script window, read and set by name (without
// regard to case) by the window values and the window settings, as the late
// bound properties of the window object they are. Values are texts: a text field
// as it stands, a number in the run time's number format, a truth value in the
// locale's words. A value a field cannot take (a text that is no number for a
// number field, a number beyond its range) changes nothing.
//
// One row a field: a field that scripts may reach is added to the table and
// nowhere else.
#include <string>
#include <string_view>

namespace qz {

class F_View;

// False when the window has no such field.
bool ReadViewField(const F_View& view, std::string_view name, std::string& value);
// False when the window has no such field; true also when the value was refused.
bool WriteViewField(F_View& view, std::string_view name, std::string_view value);

}  // namespace qz
