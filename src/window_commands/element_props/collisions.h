#pragma once
// Which elements of a script window an element, or a point, touches: the
// property KOLLISION, the substitution's elements at a point, the element
// animation. Rectangles include their edges, so elements that only share an
// edge collide.
#include <string>

#include "windows/forms/controls/control.h"

namespace qz {

// With an element: x and y receive its left and top, and the other tagged
// elements of its window whose rectangles touch or overlap it are listed. With
// nullptr: the point (x, y) in millimetres of the current script window. The IDs
// in the order of the window's control collection, separated by ","; "" when
// none (or no window). Menu items and untagged controls never count.
std::string GetCollisions(const forms::Control* element, float& x, float& y);

}  // namespace qz
