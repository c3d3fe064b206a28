#pragma once
// The colours of the Windows display elements ("W<n>" in colour texts): window
// background, text, button face, highlight, ... by their classic index 0-30. Where
// the desktop's palette has a matching role the colour comes from it (the display
// part installs the palette's provider), otherwise (and without a GUI
// application) from the classic Windows scheme.
#include <cstdint>
#include <functional>
#include <optional>

namespace qz {

// The number of display elements: indices 0 to kSystemColorCount - 1.
inline constexpr int kSystemColorCount = 31;

// The element's current colour as red + 256 * green + 65536 * blue; 0 for an index
// that names no element.
int32_t GetSysColor(int index);

// The desktop palette's colour of an element (an index below kSystemColorCount),
// none where the palette has no role for it or no GUI application runs.
using DesktopColorProvider = std::function<std::optional<int32_t>(int index)>;

// Installs the provider (an empty one leaves the classic scheme alone) and returns
// the previous one, so that a test can put it back.
DesktopColorProvider SetDesktopColorProvider(DesktopColorProvider provider);

}  // namespace qz
