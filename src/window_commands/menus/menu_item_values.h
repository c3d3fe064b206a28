#pragma once
// Menu items as elements of a script window: the values references read
// (TEXT, AKTIV, CHECK, MARKIERT, STANDARD, RADIO, UMBRUCH, RECHTS) and the
// properties assignments write (the same, and BILD and LÖSCHEN). The item is
// named by its key, by its caption in double quotes or by "MENÜ:<n>".
#include <optional>
#include <string>

namespace qz {

class F_View;

// Nothing when no menu entry has the ID; "" for a property an entry lacks.
std::optional<std::string> ReadMenuItem(F_View& view, const std::string& id,
                                        const std::string& property);
// False when no menu entry has the ID (the element route goes on).
bool WriteMenuItem(F_View& view, const std::string& id, const std::string& property,
                   const std::string& value);

}  // namespace qz
