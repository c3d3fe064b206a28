#include "system/joystick/joystick_backend.h"

#include <cstdlib>

#include "system/joystick/evdev_joysticks.h"
#include "system/joystick/fake_joysticks.h"

namespace qz {

int32_t& AxisOf(JoystickReading& stick, int index) {
  switch (index) {
    case 0:
      return stick.x;
    case 1:
      return stick.y;
    case 2:
      return stick.z;
    case 3:
      return stick.r;
    case 4:
      return stick.u;
    default:
      return stick.v;
  }
}

std::unique_ptr<JoystickBackend> MakeJoystickBackend() {
  if (const char* fake = std::getenv("QUAZOR_JOYSTICK_FAKE"); fake && *fake) {
    return std::make_unique<FakeJoysticks>(fake);
  }
  return std::make_unique<EvdevJoysticks>();
}

}  // namespace qz
