#pragma once
// The geometry categories, in single precision and the script's own units:
// [Qz.PUNKT(x;y).KEY rectangle] and [Qz.RECHTECK(x;y;w;h).KEY rectangle]. A
// rectangle text is "x;y;w;h", each part an expression (missing parts are 0); the
// argument may also stand in parentheses after the key
// ([Qz.PUNKT(5;5).INRECHTECK(0;0;10;10)]).
//
//   PUNKT.INRECHTECK     "1" when the point lies in the rectangle, edges included
//   PUNKT.AUFLINIE       "1" when the point lies on the segment from (x;y) to
//                        (x+w;y+h): inside its bounds, with the run per rise of the
//                        point and of the segment less than 0.01 apart. A point
//                        level with the start or a level segment has no rise: no value
//   RECHTECK.BERÜHRT     "1" when the rectangles overlap (a shared edge does not)
//   RECHTECK.INNERHALB   "1" when the first lies inside the second (edges count)
//   RECHTECK.MITTELPUNKTX, MITTELPUNKTY  the centre of the first rectangle
//
// BERÜHRT and INNERHALB count in hundredths of a unit with negative sizes turned
// round. Any other key gives "0".
#include <string>

#include "core/run/dispatch.h"

namespace qz {

std::string SubstPointProps(CategoryQuery& query);
std::string SubstRectProps(CategoryQuery& query);

}  // namespace qz
