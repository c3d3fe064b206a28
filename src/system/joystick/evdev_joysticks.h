#pragma once
// The joysticks of the kernel's event devices: every /dev/input/event<N> whose
// capabilities (in /sys/class/input) show an X axis and joystick or gamepad
// buttons, by event number, at most 16. Name, buttons and axes come from sysfs;
// every reading asks the device for its axes and keys anew, so a device that
// cannot be opened still counts and reads 0.
//   X Y Z R U V  ABS_X, ABS_Y, ABS_Z (else THROTTLE), ABS_RZ (else RUDDER), ABS_RX, ABS_RY
//   POV          the hat switch HAT0
//   buttons      the keys from BTN_MISC on, in code order, at most 32
#include "system/joystick/joystick_backend.h"

namespace qz {

class EvdevJoysticks : public JoystickBackend {
 public:
  int32_t Count() override;
  std::optional<JoystickReading> Read(int32_t number) override;
};

}  // namespace qz
