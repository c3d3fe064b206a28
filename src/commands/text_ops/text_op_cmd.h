#pragma once
// The text-operation command (7): works on a text and stores the outcome in the
// variable that the option "=" names, in the current script's variable context.
// The line's options are steps that run in the order the line stores them, each
// on what the earlier ones left, each value expanded just before its step:
//
//   " "  source and result = the value    "T"  delimiter (empty value: a blank)
//   "H"  backwards                         "P"  offset = number, delimiter emptied
//   "O"  start position (below 1: none)    "J"  text between two bracket characters
//   "G"  exact comparison                  "U"  field mode;  "N" the n-th field
//   "W"  bracket pair for "N"              "L", "R"  left / right of offset or delimiter
//   "Q"  wildcard search                   "A"  trim and unquote;  "M" trim
//   "D"  search                            "I"  hexadecimal separator
//   "B"  number of the part holding it     "C", "K"  to and from hexadecimal
//   "E"  replace (and replace mode)        "S"  key;  "Y", "Z" scramble, unscramble
//   "X"  cut to n characters               "F"  a function (function_step.h)
//
// Other options are passed over. The offset and length found are left in
// gEditOffset and gEditLength (zeroed at the start; the length becomes the
// result's when no step set it). A failing step ends the command at once: its
// fault reaches the run loop and nothing is stored.
#include <cstdint>

#include "model/script/command_numbers.h"

namespace qz {

class clScriptLine;

void TextOpCmd(const clScriptLine& Line);

}  // namespace qz
