#pragma once
// GetSystemMetrics for the common classic indices, from the primary screen and
// the application's style: screen and work-area sizes, scroll bars, caption,
// borders, icons, cursor, menu bar, mouse, the virtual screen and the monitor
// count. Any other index, and every index without a GUI application, gives 0.
#include <cstdint>

namespace qz {

int32_t GetSystemMetrics(int32_t index);

}  // namespace qz
