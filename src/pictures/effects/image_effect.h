#pragma once
// The picture effects a script names with a short text: the effect number and up
// to two parameters, separated by "," (or ";"):
//
//   1,switch,colour   grey; with bit 0 of the switch, pixels of the colour stay
//   2                 negative
//   3 / 4             the looks of a disabled / a selected picture
//   5,percent         brightness, -100 (black) to 100 (white)
//   6,m               mirror: 1 left-right (also 0 or empty), 2 top-bottom, 3 both
//   7,angle,colour    turned clockwise about the centre; the colour fills the open
//                     corners and is left out of the picture
//   8,mask,colour     every pixel becomes colour Or (mask And pixel)
//
// The effect works on a copy in the second scratch box (TempPic2) and gives the
// target the result as a bitmap; any other number gives the target that copy
// alone (an icon loses its transparent parts). An empty effect number does
// nothing. A number that does not fit its integer raises the overflow fault, and
// the target keeps its picture.
#include <string_view>

#include "pictures/picture.h"
#include "pictures/scratch_box.h"

namespace qz {

// tempPic: effects 5 and 7 leave the target's picture there. tempPic2: the
// canvas; it keeps the result, with a white back colour after every effect but 5.
void ApplyImageEffect(Picture& target, std::string_view effect, ScratchBox& tempPic,
                      ScratchBox& tempPic2);

}  // namespace qz
