#pragma once
// The mouse position over an element (MAUSX, MAUSXP, MAUSY, MAUSYP): measured
// in the client area of the element's container (the window for labels, images
// and shapes, which have no window of their own), relative to the element's
// left and top edges.
#include <string>

#include "windows/forms/controls/control.h"

namespace qz {

// "0" when the mouse is outside the current script window, "" when it is over
// the window but not over the element, else the offset in millimetres, or in
// whole pixels for the "P" keywords, rounded to 6 decimals.
std::string ElementMousePos(const forms::Control& element, bool vertical, bool pixels);

}  // namespace qz
