#pragma once
// The assignment command (22): the value of the line's main parameter, changed
// by the line's options, is assigned to the variable that the option "=" names,
// in the variable context of the current script. The system-variable writer is
// offered every name first, so the command also sets system variables and
// properties. The option "M" assigns a list of "name=value" pairs instead.
//
// Options, applied in this order: value expanded (not for a target ending in
// "$" unless "E"); "U" upper or "L" lower case; "B" a trailing separator added,
// "R" one removed; then "A" appends to the old value, or else "D" adds the
// numbers and ends the command; "P" the folder, "F" the file name, both the
// extension; "X" without extension; "O" from the OEM code page; "T" trimmed;
// "C" the value calculated as an expression.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/script/command_numbers.h"

namespace qz {

class clScriptLine;

void AssignCmd(const clScriptLine& Line);

// Assigns every "name=value" part of Text (parts separated by Delimiter; empty
// parts and parts without "=" are skipped), name and value expanded. Returns the
// number of parts assigned, blank names included.
int32_t AssignPairs(const std::string& Text, std::string_view Delimiter);

// Removes a leading "[" and then, only in that case, a trailing "]".
void StripBrackets(std::string& Text);

}  // namespace qz
