#pragma once
// The writer's element route: "Anzeige.ELEMENT(<ID>).<property> = value",
// "Anzeige.ELEMENT.<property> <ID> = value" and "Anzeige.ELEMENT(<ID>) = value"
// (the element's value) on the current script window. The elements are
// searched kind by kind: buttons, option buttons, text fields, labels, images,
// horizontal and vertical scroll bars, picture boxes; text fields and picture
// boxes compare the ID part of their tag, the others their whole tag, without
// regard to case. The ID "??" stands for the element clicked last. A name that
// no element bears goes on to the menu items, the list elements and the hosted
// controls (ElementSlots); a name nothing bears does nothing.
#include <string>

#include "core/writers/sysvar_name.h"

namespace qz {

// The arguments hold the element's ID; the key begins with ".".
void WriteElementRoute(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
