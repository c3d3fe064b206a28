#pragma once
// The SYSTEM reader's keys of the desktop:
//
//   FARBE / METRIK            a system colour / metric by its classic number
//   THEMENAKTIV               "1" while the toolkit draws in a themed style
//   LETZTEPOWERMELDUNG        the last power broadcast the service window had
//   VISTA.AEROAKTIV           "1" while a compositing manager runs
//   TASTENSTATUS, TASTE, TASTEASCII   the keyboard state
//   LEERLAUFZEIT              milliseconds since the last input (0 without X11)
//
// and the writer's: SYSTEM.HOTKEY(Id) (hotkey_writer.h) and the machine keys
// (machine_writer.h). RegisterSystemDesktopKeys hands them to the SYSTEM
// category (sysvars/desktop_hooks.h).
#include <optional>
#include <string>
#include <string_view>

namespace qz {

// The answer of a key; nothing when the key is none of these. An argument that
// the key cannot use gives "" (the substitution then goes on).
std::optional<std::string> SubstDesktopKey(std::string_view key, const std::string& argument);

void RegisterSystemDesktopKeys();

}  // namespace qz
