#pragma once
// The writer's route for list elements (Anzeige.ELEMENT(<ID>).<property> =
// value): the entries, their texts, numbers and selected states, insertion and
// removal, and the drop-down width of combo boxes; any other property goes to
// the element setter. Entry numbers given by the script are 1-based and
// evaluated; a failing operation is skipped. The element's own events stay
// quiet, as the classic list box raises none for changes made by code.
#include <string>

namespace qz {

class F_View;

// False when the window has no list element with the ID (the route goes on);
// true otherwise, also when the write failed.
bool WriteListElement(F_View& view, const std::string& id, const std::string& property,
                      const std::string& argument, const std::string& value);

}  // namespace qz
