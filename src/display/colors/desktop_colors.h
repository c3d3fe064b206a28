#pragma once
// The desktop palette's side of the system colours (platform/system_colors.h):
// the running Qt application's palette gives the elements that have a matching
// role.
#include <cstdint>
#include <optional>

namespace qz {

// The palette's colour of the element (red + 256 * green + 65536 * blue); none for
// an element without a role, for any other index and without a GUI application.
std::optional<int32_t> DesktopPaletteColor(int index);

// Makes DesktopPaletteColor the provider of GetSysColor.
void InstallDesktopColors();

}  // namespace qz
