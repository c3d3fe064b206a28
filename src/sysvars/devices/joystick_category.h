#pragma once
// The JOYSTICK category: [Qz.JOYSTICK.PROPERTY n] reads joystick n (1..16; any
// other number, and none, is 1) anew at every reference.
//   ANZAHL        the number of joysticks
//   NAME          its name; BUTTONANZAHL, ACHSEN its buttons and axes
//   X Y Z R U V   the axis positions, 0..65535
//   POV           the hat in hundredths of a degree, 65535 centred
//   BUTTONS       the held buttons as bits (button 1 = 1, button 2 = 2, 3 = 4, ...)
// A joystick that is not there gives "" for NAME and "0" for the rest. Any other
// property keeps the preset. There is no writer.
#include <string>

#include "core/run/dispatch.h"

namespace qz {

std::string SubstJoystickProps(CategoryQuery& query);

}  // namespace qz
