#include "system/joystick/joystick_scaling.h"

#include <cmath>

#include "system/joystick/joystick_backend.h"

namespace qz {

int32_t ScaleAxis(int64_t value, int64_t minimum, int64_t maximum) {
  if (maximum <= minimum) return 0;
  if (value <= minimum) return 0;
  if (value >= maximum) return 65535;
  const double share =
      static_cast<double>(value - minimum) / static_cast<double>(maximum - minimum);
  return static_cast<int32_t>(std::lround(share * 65535.0));
}

int32_t PovOfHat(int32_t x, int32_t y) {
  const int dx = (x > 0) - (x < 0);
  const int dy = (y > 0) - (y < 0);
  if (dx == 0 && dy == 0) return kPovCentred;
  // Indexed by (dy + 1) * 3 + (dx + 1): up-left, up, up-right, left, -, right, ...
  static constexpr int32_t kAngles[9] = {31500, 0,     4500,  27000, kPovCentred,
                                         9000,  22500, 18000, 13500};
  return kAngles[(dy + 1) * 3 + (dx + 1)];
}

}  // namespace qz
