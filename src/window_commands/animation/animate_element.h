#pragma once
// The element property ANIMATION: starts, pauses, resumes and stops the movement
// of an element, or of all of them.
//
//   ALLESSTOPP, ALLESTOP  empty the table (no labels), stop the tick
//   ALLEPAUSE             stop the tick: every movement halts where it is
//   ALLEWEITER            resume all from now, start the tick
//   STOPP, STOP           the element's movement ends at the next tick
//   PAUSE                 pauses the element's movement, or resumes it again
//   WEITER                resumes it from now (the tick stays as it is)
//   empty                 the movement ends at the next tick
//   anything else         "x;y;speed;acceleration;flags" (or with ","): the
//                         target in the script's unit, or "<degrees>°" and a
//                         distance; speed 1 to 500 mm per second (none: kept,
//                         5 for a new movement); flags as in aniflag
//
// Keywords for an element without a movement do nothing. Adding a movement or
// emptying the table while the tick holds it raises run-time error 10.
#include <string>

#include "windows/forms/controls/control.h"

namespace qz {

void AnimateElement(forms::Control& element, const std::string& text);

}  // namespace qz
