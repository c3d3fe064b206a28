#pragma once
// Shape elements of the current script window, addressed by the system variables
// "Anzeige.DESIGNEROBJEKT(<ID>).<property>": the reader and the writer, and the
// lookup both use. An ID that evaluates to a number from 1 to the highest index
// selects the shape by index; otherwise the first shape whose tag ID equals it
// (without regard to case); an empty ID is "Std_ID". A part of the property in
// parentheses is ignored.
//
// The writer creates a missing shape (10 mm at 10/10 mm, tagged with the ID) and
// sets a property; every shape it touches ends up visible. LÖSCHEN removes every
// shape of the window. Keywords: ID (keeps the designer function), LINIENFARBE
// (a colour text), TYP (the figure), DESIGNFUNKTION (the number after character
// 255 in the tag), and the element keywords of MapPropName; a name it does not
// know is the shape's own property name. Positions and sizes are millimetres.
//
// The reader gives ANZAHL (the number of shapes), the same keywords, and the
// shape's properties (numbers rounded to two decimals); "" for a missing shape or
// property. Neither reports anything; a failing step is skipped.
#include <cstdint>
#include <string>
#include <string_view>

#include "windows/forms/form.h"

namespace qz {

// The index of the shape in the form's shape list; 0 when there is none.
int16_t FindShape(const forms::Form& form, std::string_view id);

std::string SubstShapeProps(const std::string& id, const std::string& property,
                            const std::string& arguments);
void SetShapeProps(const std::string& id, const std::string& property, const std::string& arguments,
                   const std::string& value);

}  // namespace qz
