#pragma once
// The colours of the Windows display elements ("W<n>" in colour texts): window
// background, text, button face, highlight, ... by their classic index 0-30. Where
// the desktop's palette has a matching role the colour comes from the running Qt
// application's palette, otherwise (and without a GUI application) from the
// classic Windows scheme.
#include <cstdint>

namespace qz {

// The element's current colour as red + 256 * green + 65536 * blue; 0 for an index
// that names no element.
int32_t GetSysColor(int index);

}  // namespace qz
