#pragma once
// How a device's raw values become the values scripts read: axes on 0..65535,
// the hat switch as a point-of-view angle, pressed buttons as bits.
#include <cstdint>

namespace qz {

// The value's place between the device's minimum and maximum on 0..65535,
// rounded; values outside the range are held at its ends; 0 for an empty range.
int32_t ScaleAxis(int64_t value, int64_t minimum, int64_t maximum);

// The hat's direction (x -1 left .. 1 right, y -1 up .. 1 down, 0 centre) as
// hundredths of a degree clockwise from up; 65535 when centred.
int32_t PovOfHat(int32_t x, int32_t y);

}  // namespace qz
