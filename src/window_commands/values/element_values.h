#pragma once
// The element values of the substitution: ".ELEMENT(<ID>).<property>" finds the
// element by its ID in the current script window and reads the property.
//
// The property is the name's text after its second "." (".ELEMENT(OK).WERT"); an
// ID that holds a blank gives the text after the blank as the property instead
// ("OK WERT"). The ID
// "??" stands for the element whose event was handled last (F_View::ButtonID); an
// empty ID reads that ID itself. IDs compare without regard to case. The kinds are
// searched in this order, each in the order of its index, and the first match
// answers: buttons (empty property or WERT: pressed or ticked), option buttons
// (WERT, AKTIVEID: the tag of the set option button of the same container), text
// boxes (by the ID part of the tag; their text when the property reader fails),
// labels (their caption when it fails), vertical and horizontal scroll bars,
// picture boxes (by the ID part of the tag), and images when a property is given
// (BILDBREITE, BILDHÖHE, BILDBREITEPIXEL, BILDHÖHEPIXEL, TYP of their picture).
// Every other property goes to the element-property reader. Menu items, list
// elements and hosted controls come after them (other_elements.h).
#include <string>

namespace qz {

class F_View;

// The value; empty when no element answers or reading fails.
std::string ReadElementValue(F_View& view, std::string id, std::string property);

}  // namespace qz
