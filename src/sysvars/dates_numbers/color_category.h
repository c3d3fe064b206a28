#pragma once
// The FARBE category: [Qz.FARBE.KEY colour] takes a colour apart. The colour is
// a colour text (ParseColor: "$" and an RGB number red + 256 * green + 65536 *
// blue, "W" and a system colour, else a palette index; anything beyond 24 bits
// is black).
//
//   WERT, ROT, GRÜN, BLAU   the number and its parts
//   GRAU                    the grey of the parts' mean (whole-number division)
//   C, M, Y, K              the CMYK parts in percent, in single precision: K
//                           rounded down, C, M and Y to the nearest whole number;
//                           black has no C, M or Y (no value)
//   HTML                    "#RRGGBB"
//   VONHTML                 the number text "&H..." of an HTML colour ("#RRGGBB"
//                           regrouped as BBGGRR without leading zeros); "" for a
//                           text that does not begin with "#"
//   any other key           the number
#include <string>

#include "core/run/dispatch.h"

namespace qz {

std::string SubstColorProps(CategoryQuery& query);

}  // namespace qz
