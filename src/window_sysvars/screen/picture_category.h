#pragma once
// The BILD category reader: [Qz.BILD(var).KEY name], [Qz.BILD.KEY name] and
// [Qz.BILD.KEY(name)] (the last ")" closes the name, so file names may hold
// parentheses). The picture is a picture variable, or a picture loaded by name
// into the scratch picture box (picture_sources/picture_names.h); with both,
// the loaded picture is stored in the variable.
//
//   LADEN                    "1" once a picture is there
//   LÖSCHEN                  the truth text, then the box and the variable are
//                            emptied
//   NUMMER                   a number that tells the picture apart
//   TYP                      1 bitmap, 3 icon
//   BREITE, HÖHE             millimetres through hundredths of a millimetre
//                            (whole numbers) at the screen's logical dpi
//   BREITEPIXEL, HÖHEPIXEL   those hundredths back in screen pixels
//   INBASE64                 the picture's catalog serial text
// Nothing loaded, or any other key: "".
#include <string>

#include "core/run/dispatch.h"

namespace qz {

std::string SubstPictureProps(CategoryQuery& query);

}  // namespace qz
