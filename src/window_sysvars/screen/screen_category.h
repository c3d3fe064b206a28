#pragma once
// The BILDSCHIRM category reader: [Qz.BILDSCHIRM.KEY argument] and
// [Qz.BILDSCHIRM(n).KEY argument] describe the monitors (numbered as in
// display/screens/monitors.h), the virtual desktop and its work area, the
// display devices and their modes (display/x11/display_modes.h), the mouse,
// the keys, the millimetre/pixel ratios and the colour of a screen pixel.
// Lengths are millimetres unless the key ends in "P" (pixels). The number n
// comes from the key's own parentheses, else from the category's index, else 1;
// below 1 it is 1. An unknown key leaves the preset.
#include <string>

#include "core/run/dispatch.h"

namespace qz {

std::string SubstScreenProps(CategoryQuery& query);

}  // namespace qz
