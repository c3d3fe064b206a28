#pragma once
// The variable-set command (55): sets the simple variables of the current
// script's variable context aside and brings them back, clears the context, and
// swaps two variables. The options are read in the order the line holds them, as
// written (no substitution):
//   L, S, W  the pending operation becomes clear, save or restore (a later letter
//            replaces an earlier one)
//   A        runs the pending operation now with the value as its exceptions list
//            (names kept across it), and none is pending afterwards; ignored
//            without a pending operation
//   N        the mask handed on with the operation (it selects nothing)
//   T        asks for the swap of the variables Q and Z (each may be in "[ ]")
//   D        ends the command at once: nothing after it, not even the end steps
// After the last option a pending operation runs without exceptions, then the
// swap, when asked and both names are given.
namespace qz {

class clScriptLine;

void VarStackCmd(const clScriptLine& line);

}  // namespace qz
